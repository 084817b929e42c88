#pragma once
#include <QWidget>

class QLineEdit;
class QPushButton;
class QTextEdit;

namespace velkari {

class ELM327_Info;
class SerialControl;

// The debug console: the exchange trace, a connection of its own and typed adapter commands.
class FormDebug : public QWidget {
    Q_OBJECT
public:
    // The main window's buttons the console switches while it holds the port.
    struct MainButtons {
        QWidget* Bt_Connect = nullptr;
        QWidget* Bt_Disconnect = nullptr;
        QWidget* Bt_Get_Mode03 = nullptr;
        QWidget* Bt_Get_Mode07 = nullptr;
        QWidget* Bt_Act_Mode04 = nullptr;
    };

    FormDebug(ELM327_Info& device, SerialControl& comm, QWidget* parent = nullptr);
    ~FormDebug() override;

    void setMainButtons(const MainButtons& buttons) { main_ = buttons; }
    // Appends one line and a line end to the trace view.
    void appendLine(const QString& line);
    // The trace as saved: lines ended by carriage return and line feed.
    QString traceText() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void debugConnect();
    void debugDisconnect();
    void send(const QString& text);
    void received();
    void clearTrace();
    void saveTrace();
    void stopReceiveEvents();

    ELM327_Info& device_;
    SerialControl& comm_;
    MainButtons main_;
    QTextEdit* view_;
    QPushButton* connect_;
    QPushButton* disconnect_;
    QLineEdit* atText_;
    QPushButton* atSend_;
    QLineEdit* modeText_;
    QPushButton* modeSend_;
};

} // namespace velkari
