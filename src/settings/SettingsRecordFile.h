#pragma once
#include "settings/RecordFields.h"
#include "core/ELM327_Info.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

// The procedure all three settings files share: one record in the program's folder, read
// over the model only when it is whole and its header matches, written whole or not at all.
namespace velkari::SettingsRecordFile {

// Results of reading.
constexpr std::int32_t Loaded = 0;
constexpr std::int32_t Unreadable = -1;   // no such file, or it could not be opened or read
constexpr std::int32_t Mismatched = -2;   // other header, short record or bad text count: deleted
// Results of writing.
constexpr std::int32_t Written = 0;
constexpr std::int32_t NotWritten = -1;   // no program folder, or the file could not be written

// The whole file of that name in the program's folder; false when it is missing or unreadable.
bool readWhole(const QString& fileName, QByteArray& bytes);
// Removes the unusable file of that name, read-only or not.
void discard(const QString& fileName);
// Replaces the file of that name in the program's folder by these bytes through a temporary
// file and a rename, so a failure leaves the old file as it was; its reason goes to `failure`.
std::int32_t writeWhole(const QString& fileName, const QByteArray& bytes, QString* failure = nullptr);

// Reads the record into a staging model and takes its fields over only when all of it was
// usable; the factory model gives the value of every field whose guard refuses what was read.
template <class Model, class Transfer>
std::int32_t read(const QString& fileName, Model& model, const Model& factory, const ELM327_Info& device,
                  Transfer transfer)
{
    try {
        QByteArray bytes;
        if (!readWhole(fileName, bytes))
            return Unreadable;
        const auto staged = std::make_unique<Model>(); // the graph model is too large for the stack
        record::FieldDecoder<Model> decoder(std::move(bytes), *staged, factory, device);
        transfer(decoder);
        if (!decoder.usable()) {
            discard(fileName);
            return Mismatched;
        }
        record::FieldCopier<Model> takeOver(*staged, model);
        transfer(takeOver);
        return Loaded;
    } catch (...) {
        return Unreadable;
    }
}

template <class Model, class Transfer>
std::int32_t write(const QString& fileName, const Model& model, const ELM327_Info& device, Transfer transfer,
                   QString* failure = nullptr)
{
    try {
        record::FieldEncoder<Model> encoder(model, device);
        transfer(encoder);
        if (!encoder.ok()) {
            if (failure)
                *failure = QStringLiteral("記録に収まらない長さの文字列があります");
            return NotWritten;
        }
        return writeWhole(fileName, encoder.bytes(), failure);
    } catch (...) {
        if (failure)
            *failure = QStringLiteral("実行時エラー");
        return NotWritten;
    }
}

} // namespace velkari::SettingsRecordFile
