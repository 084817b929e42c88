#include "PortHandle.h"

#include <QSerialPort>

#include <cerrno>

#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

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

std::optional<speed_t> speedCode(int bps)
{
    for (const Speed& s : speeds)
        if (s.bps == bps)
            return s.code;
    return std::nullopt;
}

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

bool PortHandle::setLine8N1(int bps)
{
    const auto code = speedCode(bps);
    if (!isOpen() || !code)
        return false;
    const int fd = static_cast<int>(port_->handle());
    termios t{};
    if (tcgetattr(fd, &t) != 0)
        return false;
    cfmakeraw(&t);
    t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | CSTOPB | CRTSCTS);
    t.c_cflag |= CS8 | CLOCAL | CREAD;
    t.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY | INPCK);
    if (cfsetispeed(&t, *code) != 0 || cfsetospeed(&t, *code) != 0 || tcsetattr(fd, TCSANOW, &t) != 0)
        return false;
    // Pseudo-terminals have no modem lines, so a refused DTR change is not a failure of the line.
    int dtr = TIOCM_DTR;
    ioctl(fd, TIOCMBIC, &dtr);
    return true;
}

bool PortHandle::setReadTimer(int minBytes, int tenths)
{
    if (!isOpen() || minBytes < 0 || minBytes > 255 || tenths < 0 || tenths > 255)
        return false;
    const int fd = static_cast<int>(port_->handle());
    termios t{};
    if (tcgetattr(fd, &t) != 0)
        return false;
    t.c_cc[VMIN] = static_cast<cc_t>(minBytes);
    t.c_cc[VTIME] = static_cast<cc_t>(tenths);
    return tcsetattr(fd, TCSANOW, &t) == 0;
}

bool PortHandle::write(const QByteArray& bytes)
{
    if (!isOpen() || port_->write(bytes) != bytes.size())
        return false;
    // Without the flush the bytes would wait in the queue for the next event loop pass.
    port_->flush();
    return true;
}

std::optional<int> PortHandle::bytesWaiting() const
{
    if (!isOpen())
        return std::nullopt;
    int inDriver = 0;
    if (ioctl(static_cast<int>(port_->handle()), FIONREAD, &inDriver) != 0)
        return std::nullopt;
    // The event loop may already have moved some arrivals into the port's own buffer.
    return static_cast<int>(port_->bytesAvailable()) + inDriver;
}

std::optional<QByteArray> PortHandle::readWaiting(int maxBytes)
{
    if (!isOpen() || maxBytes < 0)
        return std::nullopt;
    QByteArray bytes = port_->read(maxBytes);
    const qsizetype rest = maxBytes - bytes.size();
    if (rest <= 0)
        return bytes;
    QByteArray more(rest, Qt::Uninitialized);
    // The descriptor is non-blocking: nothing waiting reads as "try again", not as a failure.
    const ssize_t got = ::read(static_cast<int>(port_->handle()), more.data(), static_cast<size_t>(rest));
    if (got < 0) {
        if (errno == EAGAIN || errno == EWOULDBLOCK || !bytes.isEmpty())
            return bytes;
        return std::nullopt;
    }
    bytes.append(more.constData(), got);
    return bytes;
}

} // namespace velkari
