#pragma once
#include <QFrame>

#include <array>
#include <cstdint>

class QLabel;

namespace velkari {

// The progress popup shown while start-up searches the ports: banner, message and a bar
// (Pic_ProgressBar(1) inside its track Pic_ProgressBar(0), moved right as the search goes on).
class Form2 : public QFrame {
    Q_OBJECT
public:
    explicit Form2(QWidget* owner = nullptr);

    // While 1 the popup refuses every request to close it.
    std::int16_t busy = 0;

    QLabel* Image1 = nullptr;
    QLabel* Lb_msg = nullptr;
    QWidget* Pic_ProgressBar(int index) const;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* owner_;
    bool placed_ = false;
    std::array<QWidget*, 2> progressBar_{};
};

} // namespace velkari
