#include "Cp932.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>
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

// One converter per thread: a conversion keeps state, and logs are encoded beside the window thread.
Converter& encoder()
{
    thread_local Converter c("CP932", "UTF-8");
    return c;
}

Converter& decoder()
{
    thread_local Converter c("UTF-8", "CP932");
    return c;
}

bool encodeOne(QStringView piece, QByteArray& out)
{
    return encoder().valid() && encoder().convert(piece.toUtf8(), out);
}

// A run of characters above ASCII; one without a form is retried character by character, so one
// foreign character costs only itself.
void appendRun(QStringView run, QByteArray& result)
{
    QByteArray piece;
    if (encodeOne(run, piece)) {
        result += piece;
        return;
    }
    for (qsizetype i = 0; i < run.size(); ++i) {
        const qsizetype len = (run.at(i).isHighSurrogate() && i + 1 < run.size()) ? 2 : 1;
        if (encodeOne(run.mid(i, len), piece))
            result += piece;
        else
            result += '?';
        i += len - 1;
    }
}

// How many characters from `from` on are ASCII; four at a time while they are.
qsizetype asciiLength(QStringView text, qsizetype from)
{
    const char16_t* p = text.utf16();
    qsizetype i = from;
    for (; i + 4 <= text.size(); i += 4) {
        quint64 four;
        std::memcpy(&four, p + i, sizeof four);
        if (four & 0xFF80FF80FF80FF80ull)
            break;
    }
    while (i < text.size() && p[i] < 0x80)
        ++i;
    return i - from;
}

void appendAscii(QStringView run, QByteArray& result)
{
    const qsizetype at = result.size();
    result.resize(at + run.size());
    char* out = result.data() + at;
    const char16_t* in = run.utf16();
    for (qsizetype i = 0; i < run.size(); ++i)
        out[i] = static_cast<char>(in[i]);
}

} // namespace

QByteArray encode(const QString& text)
{
    // ASCII is the same in CP932, so a log's digits and commas go straight across.
    QByteArray result;
    result.reserve(text.size());
    const QStringView all(text);
    for (qsizetype i = 0; i < all.size();) {
        const qsizetype plain = asciiLength(all, i);
        appendAscii(all.mid(i, plain), result);
        i += plain;
        qsizetype j = i;
        while (j < all.size() && all.at(j).unicode() >= 0x80)
            ++j;
        if (j > i)
            appendRun(all.mid(i, j - i), result);
        i = j;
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
