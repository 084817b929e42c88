#pragma once
#include "platform/Cp932.h"
#include "settings/RecordBytes.h"
#include "settings/RecordGuards.h"
#include "core/ELM327_Info.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <type_traits>

// One description of a record (a transfer function calling field, table, header and filler in
// file order) serves every direction: the encoder writes the model's values, the decoder reads
// them into a staging model, checking each against what it may hold, and the copier takes them
// over from there. A value read is kept unless the guards refuse it (RecordGuards.h).
namespace velkari::record {

template <class Model>
class FieldEncoder {
public:
    FieldEncoder(const Model& model, const ELM327_Info& device) : model_(model), device_(device) {}

    void headerVersion() { out_.putInt32(device_.install_version); }
    void headerTitle() { out_.putText(device_.Application_title); }
    void headerMaker() { out_.putText(device_.Copy_light); }
    void reserved() { out_.putInt32(0); }

    template <class T>
    void field(T Model::*member)
    {
        put(model_.*member);
    }

    template <class Get, class Set>
    void table(Get get, Set, std::int32_t first, std::int32_t last)
    {
        for (std::int32_t i = first; i <= last; ++i)
            put(std::invoke(get, model_, i));
    }

    // Entries the record carries but the model does not keep: written as zeros.
    template <class T>
    void filler(std::int32_t count)
    {
        out_.putZeros(count * static_cast<qsizetype>(sizeof(T)));
    }

    bool ok() const { return out_.ok(); }
    const QByteArray& bytes() const { return out_.bytes(); }

private:
    void put(std::int32_t v) { out_.putInt32(v); }
    void put(double v) { out_.putDouble(v); }
    void put(std::uint8_t v) { out_.putByte(v); }
    void put(const QString& v) { out_.putText(v); }

    const Model& model_;
    const ELM327_Info& device_;
    ByteWriter out_;
};

template <class Model>
class FieldDecoder {
public:
    FieldDecoder(QByteArray bytes, Model& staged, const Model& factory, const ELM327_Info& device)
        : in_(std::move(bytes)), staged_(staged), factory_(factory), device_(device)
    {
    }

    void headerVersion() { headerMatches_ &= in_.takeInt32() == device_.install_version; }
    void headerTitle() { headerMatches_ &= in_.takeTextBytes() == Cp932::encode(device_.Application_title); }
    void headerMaker() { headerMatches_ &= in_.takeTextBytes() == Cp932::encode(device_.Copy_light); }
    void reserved() { in_.skip(4); }

    template <class T>
    void field(T Model::*member)
    {
        const T v = take<T>();
        staged_.*member = keptAsRead(member, v) ? v : factory_.*member;
    }

    template <class Get, class Set>
    void table(Get get, Set set, std::int32_t first, std::int32_t last)
    {
        using T = std::decay_t<std::invoke_result_t<Get, const Model&, std::int32_t>>;
        for (std::int32_t i = first; i <= last; ++i) {
            const T v = take<T>();
            std::invoke(set, staged_, i, keptAsRead(get, v) ? v : std::invoke(get, factory_, i));
        }
    }

    template <class T>
    void filler(std::int32_t count)
    {
        in_.skip(count * static_cast<qsizetype>(sizeof(T)));
    }

    // The header matched and every field was there; only then may the staged copy be taken over.
    bool usable() const { return headerMatches_ && in_.complete(); }

private:
    template <class T>
    T take()
    {
        if constexpr (std::is_same_v<T, std::int32_t>)
            return in_.takeInt32();
        else if constexpr (std::is_same_v<T, double>)
            return in_.takeDouble();
        else if constexpr (std::is_same_v<T, std::uint8_t>)
            return in_.takeByte();
        else {
            static_assert(std::is_same_v<T, QString>, "a record field is an integer, a double, a byte or a text");
            return Cp932::decode(in_.takeTextBytes());
        }
    }

    ByteReader in_;
    Model& staged_;
    const Model& factory_;
    const ELM327_Info& device_;
    bool headerMatches_ = true;
};

// Takes the record's fields over from a decoded copy into the model, and nothing else.
template <class Model>
class FieldCopier {
public:
    FieldCopier(const Model& from, Model& to) : from_(from), to_(to) {}

    void headerVersion() {}
    void headerTitle() {}
    void headerMaker() {}
    void reserved() {}

    template <class T>
    void field(T Model::*member)
    {
        to_.*member = from_.*member;
    }

    template <class Get, class Set>
    void table(Get get, Set set, std::int32_t first, std::int32_t last)
    {
        for (std::int32_t i = first; i <= last; ++i)
            std::invoke(set, to_, i, std::invoke(get, from_, i));
    }

    template <class T>
    void filler(std::int32_t)
    {
    }

private:
    const Model& from_;
    Model& to_;
};

} // namespace velkari::record
