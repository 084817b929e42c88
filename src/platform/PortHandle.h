#pragma once
#include <QString>

#include <memory>

class QSerialPort;

namespace velkari {

// An exclusive open of one serial device, used only to test a port and read its top speed.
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

private:
    std::unique_ptr<QSerialPort> port_;
};

} // namespace velkari
