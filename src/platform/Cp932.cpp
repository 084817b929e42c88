#include "Cp932.h"

#include <iconv.h>

#include <cerrno>
#include <string>

namespace velkari::Cp932 {
namespace {

class Converter {
public:
    Converter(const char* to, const char* from) : handle_(iconv_open(to, from)) {}
    ~Converter()
    {
        if (valid())
            iconv_close(handle_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool valid() const { return handle_ != reinterpret_cast<iconv_t>(-1); }

    // Converts one piece whole; false when any byte of it has no form in the target.
    bool convert(const QByteArray& in, QByteArray& out)
    {
        iconv(handle_, nullptr, nullptr, nullptr, nullptr);
        out.resize(in.size() * 4 + 8);
        char* src = const_cast<char*>(in.constData());
        size_t srcLeft = static_cast<size_t>(in.size());
        char* dst = out.data();
        size_t dstLeft = static_cast<size_t>(out.size());
        const size_t rc = iconv(handle_, &src, &srcLeft, &dst, &dstLeft);
        if (rc == static_cast<size_t>(-1) || srcLeft != 0) {
            out.clear();
            return false;
        }
        out.resize(out.size() - static_cast<int>(dstLeft));
        return true;
    }

private:
    iconv_t handle_;
};

Converter& encoder()
{
    static Converter c("CP932", "UTF-8");
    return c;
}

Converter& decoder()
{
    static Converter c("UTF-8", "CP932");
    return c;
}

bool encodeOne(const QString& piece, QByteArray& out)
{
    return encoder().valid() && encoder().convert(piece.toUtf8(), out);
}

} // namespace

QByteArray encode(const QString& text)
{
    QByteArray whole;
    if (encodeOne(text, whole))
        return whole;
    // Fall back character by character so one foreign character costs only itself.
    QByteArray result;
    QByteArray piece;
    for (int i = 0; i < text.size(); ++i) {
        int len = (text.at(i).isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
        if (encodeOne(text.mid(i, len), piece))
            result += piece;
        else
            result += '?';
        i += len - 1;
    }
    return result;
}

QString decode(const QByteArray& bytes)
{
    QByteArray utf8;
    if (decoder().valid() && decoder().convert(bytes, utf8))
        return QString::fromUtf8(utf8);
    // Decode piecewise: a lead byte takes its trail byte with it when the pair is valid.
    QString result;
    int i = 0;
    while (i < bytes.size()) {
        const unsigned char c = static_cast<unsigned char>(bytes.at(i));
        const bool lead = (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
        const int len = (lead && i + 1 < bytes.size()) ? 2 : 1;
        if (decoder().valid() && decoder().convert(bytes.mid(i, len), utf8)) {
            result += QString::fromUtf8(utf8);
            i += len;
        } else {
            result += QChar(0xFFFD);
            i += 1;
        }
    }
    return result;
}

int byteLength(const QString& text)
{
    return static_cast<int>(encode(text).size());
}

bool representable(const QString& text)
{
    QByteArray out;
    return encodeOne(text, out);
}

} // namespace velkari::Cp932
