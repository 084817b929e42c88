#pragma once
#include <QString>
#include <memory>

namespace velkari {

// Turns Japanese text into its kana pronunciation (MeCab), so the synthesiser need not read kanji.
class KanaReading {
public:
    // Null when MeCab or its dictionary cannot be opened.
    static std::unique_ptr<KanaReading> open();
    ~KanaReading();
    KanaReading(const KanaReading&) = delete;
    KanaReading& operator=(const KanaReading&) = delete;

    // Words without a known reading (digits, ASCII, unknown words) stay as written.
    QString read(const QString& text) const;

private:
    explicit KanaReading(void* tagger);
    void* tagger_;
};

} // namespace velkari
