#pragma once
#include <QObject>
#include <array>
#include <cstdint>

class QTextEdit;

namespace velkari {

// The system's record of one composition colour: text and background as 0x00BBGGRR and the
// character effects (CFE_BOLD 1, CFE_ITALIC 2, CFE_UNDERLINE 4, CFE_STRIKEOUT 8).
struct COMPCOLOR {
    std::uint32_t crText = 0;
    std::uint32_t crBackground = 0;
    std::uint32_t dwEffects = 0;

    friend bool operator==(const COMPCOLOR&, const COMPCOLOR&) = default;
};

// The four composition-colour entries of a text view, as its rich-edit messages read and set
// them: 0 text being typed, 1 the clause being converted, 2 converted clauses, 3 a selected
// clause not yet converted. Input methods here mark only the clause they highlight, so the
// view shows that clause in entry 1 and the rest of the composition in entry 0. Until the
// entries are first set, the input method's own colours are shown.
class CompositionColors : public QObject {
    Q_OBJECT
public:
    using Entries = std::array<COMPCOLOR, 4>;

    // The entries of the view, attached to it on first use.
    static CompositionColors& of(QTextEdit& view);

    Entries get() const { return entries_; }
    void set(const Entries& entries);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit CompositionColors(QTextEdit& view);

    QTextEdit& view_;
    Entries entries_;
    bool applied_ = false;
    bool resending_ = false;
};

} // namespace velkari
