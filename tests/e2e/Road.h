#pragma once
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace velkari {
class Form1;
}

namespace velkari::drive {

// Prepares a program folder for a run: the companion library and the alarm sound from beside the
// program (unless the folder has its own) and the folder ports.
bool prepareFolder(const QString& folder, const QString& builtFolder, QString* error);

// Points the folder's ports/COM1 at the adapter's device for one run. When it goes, the link it made
// is removed and a link the user had there before points where it pointed again.
class ComLink {
public:
    ComLink(const QString& folder, const QString& device);
    ~ComLink();
    ComLink(const ComLink&) = delete;
    ComLink& operator=(const ComLink&) = delete;

    bool linked() const { return linked_; }
    QString error() const { return error_; }

private:
    QString link_;
    QString previousTarget_; // empty when there was no link before
    bool linked_ = false;
    QString error_;
};

// Walks the user's road through the real main window, answering its windows as a user would:
// it accepts the terms of use and dismisses the start-up notice.
class Road {
public:
    explicit Road(Form1& form);
    ~Road();

    // The terms window is answered with "キャンセル" instead of agreeing.
    void refuseTerms();

    // The whole road in its order: start-up, connect, stored codes, pending codes, live values for
    // that many ticks, the information list, the clear answered "OK", disconnect. True at its end.
    bool walk(int liveTicks);

    // Each step is true when it reached its end in time.
    bool startUp();
    bool connect();
    bool readStoredCodes();
    bool readPendingCodes();
    bool clearCodes();          // the question is answered as queued in the message boxes
    // Waits for that many ticks; on an adapter slow enough to stretch them, stops earlier once every
    // polled value was asked for and a bounded time has passed. False when the ticks stall.
    bool liveValues(int ticks);
    bool informationList();
    bool disconnect();
    // While disconnected: the common settings window's adapter reset, its question answered "OK",
    // then the window closed again.
    bool resetAdapter();
    void shutDown();

    // The main view's text as the user saw it before the shut-down.
    QString mainViewText() const;
    // One line per live value shown: "PID 0C エンジン回転数 812.5", the battery as "BATT 12.6".
    QStringList liveValueLines() const;
    // Every message box so far: "[caption] text" with its line breaks as " / ".
    QStringList boxLines() const;
    // The last step that did not reach its end, empty while all did.
    QString failedStep() const { return failed_; }
    int ticksSeen() const { return ticks_; }

private:
    bool waitFor(const std::function<bool()>& done, int timeoutMs, const char* step);
    bool request(const char* button, int bit, const char* step);

    Form1& form_;
    struct Answerer;
    std::unique_ptr<Answerer> answerer_;
    QString failed_;
    int ticks_ = 0;
};

} // namespace velkari::drive
