#pragma once
#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

class QSerialPort;

namespace velkari {

// An exclusive open of one serial device: tests a port, reads its top speed and runs a short exchange.
class PortHandle {
public:
    PortHandle();
    ~PortHandle();
    PortHandle(const PortHandle&) = delete;
    PortHandle& operator=(const PortHandle&) = delete;

    // Opens the device for exclusive use; the native descriptor (above 0), or -1 when the device
    // is absent or another program holds it.
    int open(const QString& devicePath);
    bool isOpen() const;
    // True when the device was open and is now closed.
    bool close();
    // The highest standard speed the open device accepts; 0 when it is closed or accepts none.
    int maxBaud() const;

    // Raw 8 data bits, no parity, one stop bit, no flow control, DTR dropped; false when the
    // device is closed, the speed is not a standard one or the driver refuses the settings.
    bool setLine8N1(int bps);
    // The driver's read timer: a read returns after minBytes, or tenths x 0.1 s without data.
    bool setReadTimer(int minBytes, int tenths);
    // Queues the bytes and pushes out what the driver takes now; false when closed or refused.
    bool write(const QByteArray& bytes);
    // Bytes received and not yet read; empty when closed or the driver cannot tell.
    std::optional<int> bytesWaiting() const;
    // Up to maxBytes of what has arrived, without waiting; empty when closed or the read fails.
    std::optional<QByteArray> readWaiting(int maxBytes);

private:
    std::unique_ptr<QSerialPort> port_;
};

} // namespace velkari
