#pragma once
#include <QObject>
#include <QString>

#include <memory>
#include <stdexcept>

class QSerialPort;

namespace velkari {

// The serial control every adapter exchange runs through: one owner of the port, the members the
// system uses, data arriving through readyRead (which also wakes the event pump).
class SerialControl : public QObject {
    Q_OBJECT
public:
    // An operation the control refuses; callers turn it into their failure code.
    struct Failure : std::runtime_error {
        Failure(int number, const char* what) : std::runtime_error(what), number(number) {}
        int number;
    };
    enum FailureNumber : int {
        InvalidPropertyValue = 380,
        PortAlreadyOpen = 8005,
        InvalidPortNumber = 8002,
        PortIsOpen = 8000,
        PortNotOpen = 8018,
        WriteFailed = 8020,
    };
    enum CommEventCode : int { comEvReceive = 2 };

    explicit SerialControl(QObject* parent = nullptr);
    ~SerialControl() override;

    int CommPort() const { return commPort_; }
    // Refused while the port is open.
    void set_CommPort(int n);
    QString Settings() const { return settings_; }
    // "speed,parity,data bits,stop bits", for example "38400,n,8,1".
    void set_Settings(const QString& settings);
    int Handshaking() const { return handshaking_; }
    void set_Handshaking(int mode);
    bool RTSEnable() const { return rtsEnable_; }
    void set_RTSEnable(bool on);

    bool PortOpen() const;
    // Opening resolves CommPort through PortMap; an absent or busy device is a Failure.
    void set_PortOpen(bool open);

    // Characters waiting; setting 0 discards the receive buffer.
    int InBufferCount() const;
    void set_InBufferCount(int count);
    // InBufferCount = 0 and OutBufferCount = 0 together, in one call to the device.
    void discardBuffers();
    int InputLen() const { return inputLen_; }
    void set_InputLen(int count);
    // Characters not yet written; setting 0 discards them.
    int OutBufferCount() const;
    void set_OutBufferCount(int count);
    void Output(const QString& text);
    // The text and one carriage return, in one write: a command line to the adapter.
    void OutputLine(QStringView text);
    // What is waiting (at most InputLen characters unless it is 0).
    QString Input();

    // Receive events: OnComm fires when at least RThreshold characters wait; 0 switches them off.
    int RThreshold() const { return rThreshold_; }
    void set_RThreshold(int count) { rThreshold_ = count; }
    int CommEvent() const { return commEvent_; }

    // The device node the open port uses (empty while closed).
    QString devicePath() const;
    // True after the device vanished under an open port (until the next open).
    bool lost() const { return lost_; }

signals:
    void OnComm();
    // The device vanished under the open port; the port is closed by then.
    void PortLost();

private:
    void requireOpen() const;
    void send(QByteArrayView bytes);
    // What the device took at once, without waiting.
    qint64 writeNow(QByteArrayView bytes);
    void onReadyRead();
    void onError(int error);

    std::unique_ptr<QSerialPort> port_;
    int commPort_ = 1;
    QString settings_ = QStringLiteral("9600,n,8,1");
    int handshaking_ = 0;
    bool rtsEnable_ = false;
    int inputLen_ = 0;
    int rThreshold_ = 0;
    int commEvent_ = 0;
    bool lost_ = false;
};

} // namespace velkari
