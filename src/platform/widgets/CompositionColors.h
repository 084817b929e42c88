#pragma once
#include "platform/CompositionColorTable.h"

#include <QObject>

class QTextEdit;

namespace velkari {

// The composition-colour entries of a text view, applied to what its input method shows.
// Input methods here mark only the clause they highlight, so the view shows that clause in
// entry 1 and the rest of the composition in entry 0. Until the entries are first set, the
// input method's own colours are shown.
class CompositionColors : public QObject, public CompositionColorTable {
    Q_OBJECT
public:
    // The entries of the view, attached to it on first use.
    static CompositionColors& of(QTextEdit& view);

    Entries get() const override { return entries_; }
    void set(const Entries& entries) override;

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
