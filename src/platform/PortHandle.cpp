#include "PortHandle.h"

#include <QSerialPort>

#include <termios.h>

namespace velkari {

namespace {
// The standard speeds, highest first.
struct Speed {
    int bps;
    speed_t code;
};
constexpr Speed speeds[] = {
    {115200, B115200}, {57600, B57600}, {38400, B38400}, {19200, B19200}, {9600, B9600}, {4800, B4800}, {2400, B2400},
};

bool accepts(int fd, const termios& original, speed_t code)
{
    termios trial = original;
    if (cfsetispeed(&trial, code) != 0 || cfsetospeed(&trial, code) != 0)
        return false;
    if (tcsetattr(fd, TCSANOW, &trial) != 0)
        return false;
    termios readBack{};
    // A driver may take the call yet keep another speed; only what sticks counts.
    return tcgetattr(fd, &readBack) == 0 && cfgetospeed(&readBack) == code;
}
} // namespace

PortHandle::PortHandle() = default;

PortHandle::~PortHandle()
{
    close();
}

int PortHandle::open(const QString& devicePath)
{
    close();
    if (devicePath.isEmpty())
        return -1;
    auto port = std::make_unique<QSerialPort>();
    port->setPortName(devicePath);
    // QSerialPort takes the device's lock file and TIOCEXCL, so a port held elsewhere is refused.
    if (!port->open(QIODevice::ReadWrite))
        return -1;
    const int fd = static_cast<int>(port->handle());
    if (fd <= 0) {
        port->close();
        return -1;
    }
    port_ = std::move(port);
    return fd;
}

bool PortHandle::isOpen() const
{
    return port_ && port_->isOpen();
}

bool PortHandle::close()
{
    if (!isOpen()) {
        port_.reset();
        return false;
    }
    port_->close();
    port_.reset();
    return true;
}

int PortHandle::maxBaud() const
{
    if (!isOpen())
        return 0;
    const int fd = static_cast<int>(port_->handle());
    termios original{};
    if (tcgetattr(fd, &original) != 0)
        return 0;
    int best = 0;
    for (const Speed& s : speeds) {
        if (accepts(fd, original, s.code)) {
            best = s.bps;
            break;
        }
    }
    tcsetattr(fd, TCSANOW, &original);
    return best;
}

} // namespace velkari
