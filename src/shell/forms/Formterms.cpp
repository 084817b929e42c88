/*
 * Builds the agreement window and turns the user's choice into a value on the shared device
 * object. The constructor fills the text and pairs two radio buttons with two push buttons, index
 * 0 being acceptance and index 1 refusal in both arrays. Toggling a radio button re-evaluates
 * whether OK is enabled, and a push button stores the outcome and then hides the window.
 */
#include "shell/forms/Formterms.h"

#include "platform/widgets/ControlArray.h"
#include "platform/widgets/RichTextView.h"
#include "platform/SystemFonts.h"
#include "resources/ResourceStrings.h"
#include "shell/TermsOfUse.h"
#include "core/ELM327_Info.h"
#include "platform/widgets/WindowPlacement.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTextCursor>
#include <QVBoxLayout>

namespace velkari {
namespace {

// The agreement as rich text: its title large and bold, each article's heading bold.
void fillTerms(RichTextView* view)
{
    // Matches a line that starts with an article number in half-width or full-width digits, such
    // as "第3条" or "第１２条". A reference to an article further into a line does not match, so it
    // stays in body type.
    static const QRegularExpression heading(QStringLiteral("^第[0-9０-９]+条"));
    const QStringList lines = termsOfUseText().split(u'\n');
    QTextCursor cursor(view->document());
    QTextCharFormat body;
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    QTextCharFormat title = bold;
    title.setFontPointSize(view->font().pointSizeF() + 3);
    bool first = true;
    for (const QString& line : lines) {
        // Empty lines are dropped before the first-line test, so leading blank lines do not use up
        // the title format.
        if (line.isEmpty())
            continue;
        // The break goes in front of every line but the first, which leaves no empty paragraph at
        // either end.
        if (!first)
            cursor.insertBlock();
        cursor.insertText(line, first ? title : heading.match(line).hasMatch() ? bold : body);
        first = false;
    }
    // The text went in through a separate cursor; this moves the view's own one so that reading
    // starts at the title.
    view->moveCursor(QTextCursor::Start);
}

} // namespace

Formterms::Formterms(ELM327_Info& device)
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      device_(device)
{
    setObjectName(QStringLiteral("Formterms"));
    setFixedSize(446, 359);
    setFont(systemWindowFont());

    RT_terms_of_use = new RichTextView(this);
    RT_terms_of_use->setObjectName(QStringLiteral("RT_terms_of_use"));
    RT_terms_of_use->setLocked(true);
    fillTerms(RT_terms_of_use);

    const QString choiceCaptions[] = {QStringLiteral("同意します"), QStringLiteral("同意しません")};
    const QString buttonCaptions[] = {QStringLiteral("OK"), QStringLiteral("キャンセル")};
    auto* choices = new QVBoxLayout;
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (int i = 0; i < 2; ++i) {
        auto* choice = new QRadioButton(choiceCaptions[i], this);
        choice->setObjectName(controlArrayName(QStringLiteral("RB_Enable"), i));
        choices->addWidget(choice);
        choices_[static_cast<std::size_t>(i)] = choice;
        // The handler reads choices_[0] instead of the signal's argument, so either radio button
        // may trigger it. It uses buttons_[0], which is filled further down in this pass, so
        // nothing may be checked before the loop ends.
        connect(choice, &QRadioButton::toggled, this,
                [this] { buttons_[0]->setEnabled(termsOkEnabled(choices_[0]->isChecked())); });

        auto* button = new QPushButton(buttonCaptions[i], this);
        button->setObjectName(controlArrayName(QStringLiteral("Bt_agree"), i));
        button->setMinimumWidth(88);
        buttons->addWidget(button);
        buttons_[static_cast<std::size_t>(i)] = button;
        connect(button, &QPushButton::clicked, this, [this, i] { agreeClicked(i); });
    }
    // Refusal is preselected only now that both arrays are filled, because this call already runs
    // the toggled handler.
    choices_[1]->setChecked(true);
    buttons_[0]->setEnabled(false);

    auto* bottom = new QHBoxLayout;
    bottom->addLayout(choices);
    bottom->addLayout(buttons, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(RT_terms_of_use, 1);
    layout->addLayout(bottom);
}

QRadioButton* Formterms::RB_Enable(int index) const
{
    // An index other than 0 or 1, such as -1 or 2, gives nullptr instead of reading outside the
    // array.
    return index == 0 || index == 1 ? choices_[static_cast<std::size_t>(index)] : nullptr;
}

QPushButton* Formterms::Bt_agree(int index) const
{
    return index == 0 || index == 1 ? buttons_[static_cast<std::size_t>(index)] : nullptr;
}

void Formterms::agreeClicked(int index)
{
    // Stored before hiding, so code that reacts to the window going away finds the new answer.
    device_.t_TERMS_OF_USE = termsOfUseAfter(index == 0 ? TermsButton::Ok : TermsButton::Cancel, choices_[0]->isChecked());
    hide();
}

void Formterms::showEvent(QShowEvent* event)
{
    // Only the first show centres the window; after that it stays where the user left it.
    if (!placed_) {
        placed_ = true;
        placeByFrame(this, [this] { centreOnScreen(this); });
    }
    QWidget::showEvent(event);
}

} // namespace velkari
