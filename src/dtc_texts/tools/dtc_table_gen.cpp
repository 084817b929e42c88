// Build-time converter: checks one trouble-code text file and writes it out as a C++ table.
// Usage: velkari_dtc_table_gen <letter> <input.txt> <output.cpp>
// Any malformed line fails the build with "<file>:<line>: error: <reason>".

#include <iconv.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The same range that kDtcFillBlocks covers, so each accepted row is reached when a catalogue is
// filled.
constexpr unsigned kFirstCode = 0x0001;
constexpr unsigned kLastCode = 0x2FFF;

struct Entry
{
    unsigned code = 0;
    std::string text;
};

std::string codeName(char letter, unsigned code)
{
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%c%04X", letter, code);
    return buffer;
}

std::string codePointName(char32_t c)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(c));
    return buffer;
}

// Lower-case digits are refused, which leaves each code a single spelling.
std::optional<unsigned> upperHexValue(char c)
{
    if (c >= '0' && c <= '9')
        return static_cast<unsigned>(c - '0');
    if (c >= 'A' && c <= 'F')
        return static_cast<unsigned>(c - 'A' + 10);
    return std::nullopt;
}

// Strict UTF-8 decoding limited to the Basic Multilingual Plane; the characters come with their byte spans.
struct Character
{
    char32_t value = 0;
    std::string bytes;
};

// Returns the problem, or empty on success. After a problem, out still holds the characters
// decoded before it.
std::optional<std::string> decodeUtf8(const std::string& s, std::vector<Character>& out)
{
    std::size_t i = 0;
    while (i < s.size()) {
        const auto lead = static_cast<unsigned char>(s[i]);
        std::size_t length = 0;
        char32_t value = 0;
        // The lead byte sets the length and supplies the top bits. 0xC0 and 0xC1 could only start
        // overlong forms, so they end in the last branch together with stray continuation bytes.
        if (lead < 0x80) {
            length = 1;
            value = lead;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            value = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            value = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            return "character outside the Basic Multilingual Plane";
        } else {
            return "invalid UTF-8";
        }
        // Must precede the loop below, which reads up to s[i + length - 1].
        if (i + length > s.size())
            return "invalid UTF-8 (cut-off sequence)";
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(s[i + k]);
            if ((next & 0xC0) != 0x80)
                return "invalid UTF-8";
            // Each continuation byte adds six bits: 0xE3 0x81 0x82 goes from 0x3 to 0xC1 to
            // 0x3042.
            value = (value << 6) | (next & 0x3F);
        }
        // Two-byte forms need no such test because their lead starts at 0xC2. Here 0xE0 0x9F 0xBF
        // would give 0x7FF, which fits in two bytes.
        if (length == 3 && value < 0x800)
            return "invalid UTF-8 (overlong sequence)";
        if (value >= 0xD800 && value <= 0xDFFF)
            return "invalid UTF-8 (surrogate code point)";
        out.push_back({value, s.substr(i, length)});
        i += length;
    }
    return std::nullopt;
}

// True when the character survives a round trip through code page 932 unchanged.
class Cp932Check
{
public:
    // Does not throw when a converter is missing; usable() has to be asked before representable()
    // is called.
    Cp932Check()
        : m_toCp932(iconv_open("CP932", "UTF-8"))
        , m_fromCp932(iconv_open("UTF-8", "CP932"))
    {
    }
    ~Cp932Check()
    {
        if (usable()) {
            iconv_close(m_toCp932);
            iconv_close(m_fromCp932);
        }
    }
    // A copy would close the same two converters a second time.
    Cp932Check(const Cp932Check&) = delete;
    Cp932Check& operator=(const Cp932Check&) = delete;

    bool usable() const { return m_toCp932 != invalid() && m_fromCp932 != invalid(); }

    bool representable(const std::string& utf8)
    {
        // Success on the way out is not enough: a converter may substitute a similar character and
        // still succeed, so the bytes that come back must equal the original.
        std::string encoded;
        if (!convert(m_toCp932, utf8, encoded))
            return false;
        std::string decoded;
        return convert(m_fromCp932, encoded, decoded) && decoded == utf8;
    }

private:
    // iconv_open() reports failure as -1 cast to the handle type, not as null.
    static iconv_t invalid() { return reinterpret_cast<iconv_t>(-1); }

    static bool convert(iconv_t cd, const std::string& in, std::string& out)
    {
        // Puts the converter back into its initial state, so a failed earlier call cannot affect
        // this one.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        std::string input = in;
        // Sized for one character at a time, at most three UTF-8 bytes here. Output that does not
        // fit makes iconv() fail, and the result is false.
        char buffer[16];
        char* inPtr = input.data();
        std::size_t inLeft = input.size();
        char* outPtr = buffer;
        std::size_t outLeft = sizeof buffer;
        if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1) || inLeft != 0)
            return false;
        // iconv() writes no terminator; the length is how far outPtr has moved.
        out.assign(buffer, static_cast<std::size_t>(outPtr - buffer));
        return true;
    }

    iconv_t m_toCp932;
    iconv_t m_fromCp932;
};

std::optional<std::string> checkText(const std::string& text, Cp932Check& cp932)
{
    if (text.empty())
        return "empty text (a code without a text has no line)";
    // Decoding comes first because the checks below work on code points, while the code page test
    // needs each character's own bytes.
    std::vector<Character> characters;
    if (auto problem = decodeUtf8(text, characters))
        return problem;
    for (const Character& c : characters) {
        // Tested ahead of the control range, which includes the tab, so that it gets its own
        // message.
        if (c.value == '\t')
            return "tab inside the text";
        if (c.value < 0x20 || (c.value >= 0x7F && c.value <= 0x9F))
            return "control character " + codePointName(c.value) + " inside the text";
        if (c.value == '"')
            return "double quote inside the text";
        if (!cp932.representable(c.bytes))
            return "character " + codePointName(c.value) + " is not representable in code page 932";
    }
    return std::nullopt;
}

// Holds one of two outcomes: an entry with an empty error, or no entry with a reason.
struct ParsedLine
{
    std::optional<Entry> entry;
    std::string error;
};

// Reports the first problem only. The order matters: each size test stands before the indexing
// that relies on it, and whole-line faults are named before the code is looked at.
ParsedLine parseLine(const std::string& line, char letter, Cp932Check& cp932)
{
    if (line.empty())
        return {std::nullopt, "blank line"};
    // std::getline() removes only the LF, so a CRLF file leaves this character on its lines.
    if (line.back() == '\r')
        return {std::nullopt, "carriage return at the line end (the file uses LF line ends)"};
    // Without this test the mark would be reported as a missing code letter, which is hard to see
    // in an editor.
    if (line.compare(0, 3, "\xEF\xBB\xBF") == 0)
        return {std::nullopt, "byte-order mark (the file is UTF-8 without one)"};
    if (line.size() < 5 || line[0] != letter)
        return {std::nullopt, std::string("expected a code: the letter ") + letter + " and four upper-case hexadecimal digits"};
    unsigned code = 0;
    for (std::size_t i = 1; i <= 4; ++i) {
        const auto digit = upperHexValue(line[i]);
        if (!digit)
            return {std::nullopt, std::string("expected a code: the letter ") + letter + " and four upper-case hexadecimal digits"};
        // "0301" builds up as 0x0, 0x3, 0x30, 0x301.
        code = code * 16 + *digit;
    }
    if (code < kFirstCode || code > kLastCode)
        return {std::nullopt, "code " + codeName(letter, code) + " lies outside " + codeName(letter, kFirstCode) + " to " + codeName(letter, kLastCode)};
    if (line.size() < 6 || line[5] != '\t')
        return {std::nullopt, "expected one tab after the code"};
    // Eight bytes are the minimum: five for the code, a tab and two quotes. In a seven-byte line
    // one quote would count as both the opening and the closing one.
    if (line.size() < 8 || line[6] != '"' || line.back() != '"')
        return {std::nullopt, "expected the text between double quotes after the tab, and nothing after it"};
    // Leaves out the seven bytes before the text and the closing quote: a 12-byte line has 4 bytes
    // of text. An eight-byte line gives an empty text, which checkText() refuses.
    const std::string text = line.substr(7, line.size() - 8);
    if (auto problem = checkText(text, cp932))
        return {std::nullopt, *problem};
    return {Entry{code, text}, {}};
}

// Octal escapes keep the literal plain ASCII and cannot run into a following digit.
std::string cLiteral(const std::string& text)
{
    std::string out = "\"";
    for (const char ch : text) {
        // Where char is signed, a byte above 0x7F would be negative and print as far more than
        // three octal digits.
        const auto byte = static_cast<unsigned char>(ch);
        // The question mark is escaped as well, so that two of them cannot begin a trigraph in the
        // generated source.
        if (byte >= 0x20 && byte < 0x7F && ch != '\\' && ch != '"' && ch != '?') {
            out += ch;
        } else {
            char escape[8];
            // Padded to three digits, the most an octal escape takes: 0xE3 becomes \343.
            std::snprintf(escape, sizeof escape, "\\%03o", byte);
            out += escape;
        }
    }
    return out + "\"";
}

std::string tableSource(char letter, const std::string& inputName, const std::vector<Entry>& entries)
{
    std::ostringstream out;
    out << "// Generated from " << inputName << " by velkari_dtc_table_gen; edit the data file, not this one.\n"
        << "#include \"DtcTextTable.h\"\n\n"
        << "namespace velkari {\n\n"
        << "std::span<const DtcTextEntry> dtcTexts_" << letter << "()\n{\n";
    // C++ has no zero-length arrays, so an empty data file yields an empty span instead.
    if (entries.empty()) {
        out << "    return {};\n";
    } else {
        // The generated array is static, so the span returned from the function stays valid for
        // the catalogue that keeps it.
        out << "    static constexpr DtcTextEntry entries[] = {\n";
        for (const Entry& e : entries) {
            char code[16];
            std::snprintf(code, sizeof code, "0x%04X", e.code);
            out << "        {" << code << ", " << cLiteral(e.text) << "},\n";
        }
        out << "    };\n    return entries;\n";
    }
    out << "}\n\n} // namespace velkari\n";
    return out.str();
}

// Writes beside the target and renames at the end, so a failed write never leaves a half-written
// table under the final name.
bool writeWhole(const std::string& path, const std::string& content)
{
    const std::string temporary = path + ".tmp";
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    file << content;
    file.close(); // the last bytes reach the file only here
    // The stream remembers earlier failures, so this one test covers opening, writing and closing.
    if (!file) {
        std::remove(temporary.c_str());
        return false;
    }
    return std::rename(temporary.c_str(), path.c_str()) == 0;
}

} // namespace

// Reads the whole input before writing, and writes only if no line was malformed. Returns 0 on
// success, 1 for a file, converter or data error, and 2 for wrong arguments.
int main(int argc, char** argv)
{
    if (argc != 4 || std::string(argv[1]).size() != 1) {
        std::cerr << "usage: velkari_dtc_table_gen <letter> <input.txt> <output.cpp>\n";
        return 2;
    }
    const char letter = argv[1][0];
    const std::string inputPath = argv[2];
    const std::string outputPath = argv[3];

    // Binary mode keeps carriage returns in the data, so parseLine() can report them on every
    // platform.
    std::ifstream input(inputPath, std::ios::binary);
    if (!input) {
        std::cerr << inputPath << ": error: cannot read the file\n";
        return 1;
    }
    Cp932Check cp932;
    if (!cp932.usable()) {
        std::cerr << "velkari_dtc_table_gen: error: the CP932 converter is not available\n";
        return 1;
    }

    std::vector<Entry> entries;
    int errors = 0;
    std::string line;
    for (std::size_t lineNumber = 1; std::getline(input, line); ++lineNumber) {
        ParsedLine parsed = parseLine(line, letter, cp932);
        std::string error = parsed.error;
        // Compares with the last accepted entry, so a malformed line between two good ones does
        // not disturb the order check. The catalogue's binary search depends on this strict
        // ascending order.
        if (parsed.entry && !entries.empty() && parsed.entry->code <= entries.back().code) {
            const std::string here = codeName(letter, parsed.entry->code);
            error = parsed.entry->code == entries.back().code
                ? "code " + here + " appears twice"
                : "code " + here + " is out of ascending order (after " + codeName(letter, entries.back().code) + ")";
        }
        if (!error.empty()) {
            std::cerr << inputPath << ":" << lineNumber << ": error: " << error << "\n";
            // Counting and going on lists all bad lines in one run instead of stopping at the
            // first.
            ++errors;
            continue;
        }
        // An empty error at this point means the entry is set, so it can be taken without a
        // further test.
        entries.push_back(std::move(*parsed.entry));
    }
    if (errors > 0) {
        std::cerr << inputPath << ": " << errors << " malformed line(s); no table written\n";
        return 1;
    }

    // Only the file name goes into the generated header, so the output does not depend on the
    // folder the input lies in. A path without a slash is used whole.
    const std::size_t slash = inputPath.find_last_of('/');
    const std::string inputName = slash == std::string::npos ? inputPath : inputPath.substr(slash + 1);
    if (!writeWhole(outputPath, tableSource(letter, inputName, entries))) {
        std::cerr << outputPath << ": error: cannot write the table\n";
        return 1;
    }
    return 0;
}
