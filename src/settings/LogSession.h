#pragma once
#include <QString>

namespace velkari {

class ELM327_Info;
class Excel_OutputDB;

// What the main window does with the log recorder over one connection: the numbering state
// of its files, the sampling clock, the buffer swap and the last write at disconnect.
class LogSession {
public:
    QString Log_FileName_Date;
    QString Log_FileName_No;
    QString Log_FolderName;
    double lastSampleTime = 0;
    double logStartTime = 0;

    // The sub-folder option needs a comment to name its folder; a comment of blanks only is none.
    static bool commentMissing(const ELM327_Info& device, const QString& comment);

    // Once the vehicle answered: false when the sub-folder option has no comment to name it
    // ("ログ設定エラー"); otherwise clears the recorder and the numbering and makes the sub-folder.
    bool prepare(ELM327_Info& device, Excel_OutputDB& recorder, double clock);
    // After the polling timer is armed: builds the titles and starts the log's clock.
    // Returns the status line text.
    QString start(ELM327_Info& device, Excel_OutputDB& recorder, double clock);
    // One tick: a row when the sampling period has passed, and a full buffer written out.
    void sample(ELM327_Info& device, Excel_OutputDB& recorder, double clock);
    // Disconnect: the rows left in the active buffer are handed to the background writer; the
    // recorder's awaitWrites waits for them without holding up the window.
    void finish(ELM327_Info& device, Excel_OutputDB& recorder);
};

} // namespace velkari
