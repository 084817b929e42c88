#include "SerialControl.h"

#include "PortMap.h"

#include <QSerialPort>
#include <QStringList>
#include <QVarLengthArray>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <unistd.h>

namespace velkari {

namespace {
struct LineSettings {
    qint32 speed = 0;
    QSerialPort::Parity parity = QSerialPort::NoParity;
    QSerialPort::DataBits dataBits = QSerialPort::Data8;
    QSerialPort::StopBits stopBits = QSerialPort::OneStop;
};

bool parseSettings(const QString& text, LineSettings& out)
{
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 4)
        return false;
    bool ok = false;
    out.speed = parts[0].trimmed().toInt(&ok);
    if (!ok || out.speed <= 0)
        return false;
    const QString parity = parts[1].trimmed().toLower();
    if (parity == QLatin1String("n"))
        out.parity = QSerialPort::NoParity;
    else if (parity == QLatin1String("e"))
        out.parity = QSerialPort::EvenParity;
    else if (parity == QLatin1String("o"))
        out.parity = QSerialPort::OddParity;
    else if (parity == QLatin1String("m"))
        out.parity = QSerialPort::MarkParity;
    else if (parity == QLatin1String("s"))
        out.parity = QSerialPort::SpaceParity;
    else
        return false;
    const int bits = parts[2].trimmed().toInt(&ok);
    if (!ok || bits < 5 || bits > 8)
        return false;
    out.dataBits = static_cast<QSerialPort::DataBits>(bits);
    const QString stop = parts[3].trimmed();
    if (stop == QLatin1String("1"))
        out.stopBits = QSerialPort::OneStop;
    else if (stop == QLatin1String("1.5"))
        out.stopBits = QSerialPort::OneAndHalfStop;
    else if (stop == QLatin1String("2"))
        out.stopBits = QSerialPort::TwoStop;
    else
        return false;
    return true;
}
} // namespace

SerialControl::SerialControl(QObject* parent) : QObject(parent) {}

SerialControl::~SerialControl()
{
    if (port_)
        port_->close();
}

void SerialControl::set_CommPort(int n)
{
    if (PortOpen())
        throw Failure(PortIsOpen, "operation not valid while the port is open");
    if (n < 1)
        throw Failure(InvalidPortNumber, "invalid port number");
    commPort_ = n;
}

void SerialControl::set_Settings(const QString& settings)
{
    LineSettings parsed;
    if (!parseSettings(settings, parsed))
        throw Failure(InvalidPropertyValue, "invalid settings");
    settings_ = settings;
    if (PortOpen()) {
        port_->setBaudRate(parsed.speed);
        port_->setParity(parsed.parity);
        port_->setDataBits(parsed.dataBits);
        port_->setStopBits(parsed.stopBits);
    }
}

void SerialControl::set_Handshaking(int mode)
{
    if (mode < 0 || mode > 3)
        throw Failure(InvalidPropertyValue, "invalid handshaking");
    handshaking_ = mode;
}

void SerialControl::set_RTSEnable(bool on)
{
    rtsEnable_ = on;
    if (PortOpen())
        port_->setRequestToSend(on);
}

bool SerialControl::PortOpen() const
{
    return port_ && port_->isOpen();
}

void SerialControl::set_PortOpen(bool open)
{
    if (!open) {
        if (port_) {
            port_->close();
            port_.reset();
        }
        return;
    }
    if (PortOpen())
        throw Failure(PortAlreadyOpen, "port already open");
    LineSettings line;
    parseSettings(settings_, line);
    const QString path = PortMap::resolve(commPort_);
    if (path.isEmpty())
        throw Failure(InvalidPortNumber, "invalid port number");
    auto port = std::make_unique<QSerialPort>();
    port->setPortName(path);
    if (!port->open(QIODevice::ReadWrite)) {
        const bool absent = port->error() == QSerialPort::DeviceNotFoundError;
        throw Failure(absent ? InvalidPortNumber : PortAlreadyOpen, absent ? "no such port" : "port in use");
    }
    port->setBaudRate(line.speed);
    port->setParity(line.parity);
    port->setDataBits(line.dataBits);
    port->setStopBits(line.stopBits);
    port->setFlowControl(handshaking_ == 2 ? QSerialPort::HardwareControl
                                           : handshaking_ == 1 ? QSerialPort::SoftwareControl : QSerialPort::NoFlowControl);
    // Pseudo-terminals have no modem lines; RTS matters only on real hardware.
    port->setRequestToSend(rtsEnable_);
    port->clearError();
    connect(port.get(), &QSerialPort::readyRead, this, &SerialControl::onReadyRead);
    connect(port.get(), &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError e) { onError(e); });
    port_ = std::move(port);
    lost_ = false;
}

void SerialControl::requireOpen() const
{
    if (!PortOpen())
        throw Failure(PortNotOpen, "operation valid only when the port is open");
}

int SerialControl::InBufferCount() const
{
    requireOpen();
    return static_cast<int>(std::min<qint64>(port_->bytesAvailable(), INT32_MAX));
}

void SerialControl::set_InBufferCount(int count)
{
    requireOpen();
    if (count != 0)
        throw Failure(InvalidPropertyValue, "only 0 discards the receive buffer");
    port_->clear(QSerialPort::Input);
}

void SerialControl::discardBuffers()
{
    requireOpen();
    port_->clear(QSerialPort::AllDirections);
}

void SerialControl::set_InputLen(int count)
{
    if (count < 0)
        throw Failure(InvalidPropertyValue, "invalid input length");
    inputLen_ = count;
}

int SerialControl::OutBufferCount() const
{
    requireOpen();
    return static_cast<int>(std::min<qint64>(port_->bytesToWrite(), INT32_MAX));
}

void SerialControl::set_OutBufferCount(int count)
{
    requireOpen();
    if (count != 0)
        throw Failure(InvalidPropertyValue, "only 0 discards the transmit buffer");
    port_->clear(QSerialPort::Output);
}

void SerialControl::Output(const QString& text)
{
    requireOpen();
    send(text.toLatin1());
}

void SerialControl::OutputLine(QStringView text)
{
    requireOpen();
    // Every exchange sends one: the line is made on the stack, as toLatin1 would make it.
    QVarLengthArray<char, 256> line;
    line.reserve(text.size() + 1);
    for (const QChar c : text)
        line.append(c.unicode() < 0x100 ? static_cast<char>(c.unicode()) : '?');
    line.append('\r');
    send(QByteArrayView(line.constData(), line.size()));
}

void SerialControl::send(QByteArrayView bytes)
{
    // Straight to the device while nothing waits before it: the port's own write path would arm
    // and disarm its write notifier, each time waking the event loop for nothing.
    const qint64 sent = port_->bytesToWrite() == 0 ? writeNow(bytes) : 0;
    if (sent == bytes.size())
        return;
    // The rest waits in the port's buffer and goes out, in order, as the device takes it; forcing it
    // now would meet a full device and be taken for a vanished one.
    const QByteArrayView rest = bytes.sliced(sent);
    if (port_->write(rest.data(), rest.size()) != rest.size())
        throw Failure(WriteFailed, "write failed");
}

qint64 SerialControl::writeNow(QByteArrayView bytes)
{
    for (;;) {
        const ssize_t n = ::write(port_->handle(), bytes.constData(), static_cast<size_t>(bytes.size()));
        if (n >= 0)
            return n;
        if (errno != EINTR)
            return 0; // a full or failing device: the port's own write path waits and reports it
    }
}

QString SerialControl::Input()
{
    requireOpen();
    const qint64 waiting = port_->bytesAvailable();
    const qint64 wanted = inputLen_ > 0 ? std::min<qint64>(inputLen_, waiting) : waiting;
    // Exactly what waits, in one read: readAll sizes its result for a whole chunk of the port's buffer.
    QVarLengthArray<char, 4096> bytes(wanted);
    const qint64 got = port_->read(bytes.data(), wanted);
    return QString::fromLatin1(bytes.constData(), std::max<qint64>(got, 0));
}

QString SerialControl::devicePath() const
{
    return PortOpen() ? port_->portName() : QString();
}

void SerialControl::onReadyRead()
{
    if (rThreshold_ > 0 && PortOpen() && port_->bytesAvailable() >= rThreshold_) {
        commEvent_ = comEvReceive;
        emit OnComm();
    }
}

void SerialControl::onError(int error)
{
    // A device that vanished (unplugged adapter, closed pseudo-terminal) fails every read from then
    // on; closing the port stops the stream of errors and leaves the port closed.
    if ((error == QSerialPort::ResourceError || error == QSerialPort::ReadError) && port_) {
        lost_ = true;
        port_->disconnect(this);
        port_->close();
        port_.release()->deleteLater();
        emit PortLost();
    }
}

} // namespace velkari
