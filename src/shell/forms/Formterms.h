#pragma once
#include <QWidget>

#include <array>

class QPushButton;
class QRadioButton;

namespace velkari {

class ELM327_Info;
class RichTextView;

// The terms-of-use window. "OK" (enabled only with "同意します" chosen) records 1, "キャンセル"
// records 0, both hide the window; closing it by the title bar records nothing.
class Formterms : public QWidget {
    Q_OBJECT
public:
    explicit Formterms(ELM327_Info& device);

    RichTextView* RT_terms_of_use = nullptr;
    QRadioButton* RB_Enable(int index) const;
    QPushButton* Bt_agree(int index) const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void agreeClicked(int index);

    ELM327_Info& device_;
    std::array<QRadioButton*, 2> choices_{};
    std::array<QPushButton*, 2> buttons_{};
    bool placed_ = false;
};

} // namespace velkari
