#pragma once
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>

namespace velkari::sim {

// A fault applied to the frames of one control unit's multi-frame answers (CAN only).
struct FrameFault {
    enum Kind { Drop, Repeat, SwapWithNext, Truncate };
    Kind kind = Drop;
    int frame = 0;    // 0 is the first (or single) frame
    int keep = 0;     // Truncate: data bytes left after the PCI
};

// What the adapter answers in place of its own reply, while the port stays open.
enum class ReplyFault {
    None,
    Garbage,          // bytes that are no answer, with digits and a point among them
    NulBytes,         // NUL bytes
    OtherAnswer,      // the answer to another request: another PID's value; for AT RV the identification
    ValueAndQuestion, // its own reply and then a line "?"
    ValueAndError,    // its own reply and then a line "ERROR"
    Silence,          // nothing at all, not even the prompt
};

// One control unit behind the adapter.
struct Ecu {
    // Header text shown instead of the unit's own (foreign-header faults), e.g. "6E8" or "18 DB 33 F1".
    QString headerOverride;
    QMap<int, QByteArray> live;                            // mode 01 PID -> data bytes
    QMap<int, std::function<QByteArray()>> liveSource;     // values that change; called on the adapter's thread
    QList<quint16> stored;                                 // mode 03
    QList<quint16> pending;                                // mode 07
    QByteArray codeFiller;                                 // CAN modes 03/07: bytes after the codes, not counted
    bool statusFollowsCodes = false;                       // PID 01: code count and lamp bit from `stored`
    int clearRefusal = 0;                                  // mode 04: 0 clears, else the negative response code
    QList<int> pendingFirst;                               // services answered 7F xx 78 (still busy) before the answer
    QMap<int, int> serviceRefusal;                         // service -> negative response code
    QList<FrameFault> faults;
    bool silent = false;                                   // takes no part in the answers
};

// A reply written exactly as given, segment by segment, with a pause between segments.
struct ScriptedReply {
    QStringList segments;
    int gapMs = 30;
    bool once = false;
};

// Everything the simulated adapter and vehicle are; guarded by the simulator's lock.
struct SimState {
    // adapter
    QString identification = QStringLiteral("ELM327 v1.5");
    double batteryVolts = 12.6;
    bool echo = true;
    bool lineFeeds = false;
    bool spaces = true;
    bool trailingBlank = true;
    bool headers = false;
    int protocolSetting = 0;    // AT SP: 0 automatic, 1 to 12 fixed
    int activeProtocol = 0;     // what an automatic search found (0: not searched yet)
    bool busInitDone = false;
    bool busInitFails = false;
    bool canPadding = false;    // show CAN frames padded to eight bytes
    char canPaddingByte = 0x00; // what the padding shows (clones show AA or 55 too)
    bool canTrailingByte = false; // a checksum byte after each CAN frame, as some emulators show
    bool dlc = false;           // AT D1: each CAN frame's length digit after its header
    bool interleaveUnits = false;
    QList<int> answerOrder;     // units that answer first, in this order; the others after them by index
    QString lastCommand;        // what a bare carriage return repeats (normalised)
    // vehicle
    int vehicleProtocol = 6;    // 0: no vehicle answers
    QList<Ecu> ecus{Ecu{}};
    // wire behaviour
    int latencyMs = 0;
    int chunkSize = 0;          // 0: the whole reply in one write
    int chunkGapMs = 0;
    bool silent = false;
    ReplyFault liveFault = ReplyFault::None;    // mode 01 requests of live values (not the supported-PID bitmaps)
    ReplyFault batteryFault = ReplyFault::None; // AT RV
    QMap<QString, ScriptedReply> scripted;   // by command without blanks, upper case
    QMap<QString, QString> vanishOn;         // command -> text written before the port vanishes
    QMap<QString, int> silentFrom;           // command -> its arrivals left until the adapter falls silent
    QMap<QString, int> lowVoltageResetOn;    // command -> its arrivals left until a voltage dip restarts the adapter
    // The latest command lines: a simulated session may run for days, so only so many are kept.
    static constexpr qsizetype ReceivedKept = 4096;
    QStringList received;
    qint64 receivedCount = 0;                // every line ever received, kept or not
};

// Command text as the adapter compares it: blanks dropped, upper case.
QString normalisedCommand(const QString& command);

} // namespace velkari::sim
