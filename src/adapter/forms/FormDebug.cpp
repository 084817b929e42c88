/*
 * Builds the debug console window and runs it on the serial port shared with the rest of the
 * program. Trace lines reach the view through the sink registered with DebugTrace, and typed
 * commands go out through send. Their replies come back as OnComm events handled by received, not
 * by a polled exchange. Connecting and disconnecting switch the console's own buttons together
 * with those of the main window. The sink and the receive events both outlast a single call, so
 * they have to be stopped when the form goes away.
 */
#include "adapter/forms/FormDebug.h"

#include "adapter/COM_Event1.h"
#include "adapter/DebugLog.h"
#include "adapter/DebugTrace.h"
#include "adapter/Exchange.h"
#include "platform/MessageBox.h"
#include "platform/SerialControl.h"
#include "core/ELM327_Info.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

namespace velkari {

namespace {
const QString lineEnd = QStringLiteral("\r\n");

const char* const commandList =
    "ATコマンド一覧\n"
    "D\t全設定を初期値に戻す\n"
    "E0, E1\tエコー オフ、オン\n"
    "WS\tソフトウェアリセット\n"
    "Z\t全体リセット\n"
    "@1\tデバイスの説明を表示\n"
    "@2\tデバイスの識別子を表示\n"
    "AR\t受信アドレスを自動設定\n"
    "AT0, AT1, AT2\t適応タイミング オフ、自動1、自動2\n"
    "BI\tバス初期化を省略\n"
    "DP\t現在のプロトコルを表示\n"
    "DPN\t現在のプロトコル番号を表示\n"
    "\t（CAN：6、拡張CAN：7、K-LINE：3）\n"
    "H0, H1\tヘッダー表示 オフ、オン\n"
    "MA\t全メッセージを監視";

// The parent owns the button, so callers keep plain pointers and never delete them. The object
// name lets the widget be found by name.
QPushButton* button(const char* name, const QString& text, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

// Null is accepted because the main window's buttons stay null until setMainButtons is called.
void enable(QWidget* w, bool on)
{
    if (w)
        w->setEnabled(on);
}
} // namespace

// Both references are kept for the life of the form, and the destructor still uses comm_, so
// device and comm must outlive it.
FormDebug::FormDebug(ELM327_Info& device, SerialControl& comm, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      device_(device),
      comm_(comm)
{
    setObjectName(QStringLiteral("FormDebug"));
    setWindowTitle(QStringLiteral("DebugWindow"));
    view_ = new QTextEdit(this);
    view_->setObjectName(QStringLiteral("RTB_View"));
    view_->setReadOnly(true);
    view_->setMinimumSize(480, 360);
    connect_ = button("Bt_debug_Connect", QStringLiteral("デバッグ接続"), this);
    disconnect_ = button("Bt_debug_Disconnect", QStringLiteral("切断"), this);
    atText_ = new QLineEdit(this);
    atText_->setObjectName(QStringLiteral("TB_cmd_at"));
    atSend_ = button("Bt_cmd_at", QStringLiteral("<< 送信"), this);
    modeText_ = new QLineEdit(this);
    modeText_->setObjectName(QStringLiteral("TB_cmd_mode"));
    modeSend_ = button("Bt_mode", QStringLiteral("<< 送信"), this);
    auto* clear = button("Bt_Clear", QStringLiteral("Clear"), this);
    auto* save = button("Bt_Save", QStringLiteral("保存"), this);
    // Sending stays off until debugConnect has opened the port.
    atSend_->setEnabled(false);
    modeSend_->setEnabled(false);
    auto* list = new QLabel(QString::fromUtf8(commandList), this);
    list->setObjectName(QStringLiteral("Lb_CommandList"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(view_, 0, 0, 6, 1);
    grid->addWidget(connect_, 0, 1);
    grid->addWidget(disconnect_, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("AT"), this), 1, 1);
    grid->addWidget(atText_, 1, 2);
    grid->addWidget(atSend_, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Mode"), this), 2, 1);
    grid->addWidget(modeText_, 2, 2);
    grid->addWidget(modeSend_, 2, 3);
    grid->addWidget(clear, 3, 1);
    grid->addWidget(save, 3, 2);
    grid->addWidget(list, 4, 1, 2, 3);
    // Ties the window to the layout's size hint, so the user cannot resize it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    QObject::connect(connect_, &QPushButton::clicked, this, &FormDebug::debugConnect);
    QObject::connect(disconnect_, &QPushButton::clicked, this, &FormDebug::debugDisconnect);
    // The prefix is added here, so the user types only the rest: "Z" goes out as "AT Z". The mode
    // field below is sent without a prefix.
    QObject::connect(atSend_, &QPushButton::clicked, this,
                     [this] { send(QStringLiteral("AT ") + ReplyText::trimBlanks(atText_->text())); });
    QObject::connect(modeSend_, &QPushButton::clicked, this, [this] { send(ReplyText::trimBlanks(modeText_->text())); });
    QObject::connect(clear, &QPushButton::clicked, this, &FormDebug::clearTrace);
    QObject::connect(save, &QPushButton::clicked, this, &FormDebug::saveTrace);
    QObject::connect(&comm_, &SerialControl::OnComm, this, &FormDebug::received);
    // The sink captures this form, so it must be taken away before the form is destroyed.
    DebugTrace::setSink([this](const QString& line) { appendLine(line); });
}

FormDebug::~FormDebug()
{
    // Without this, the next traced line would call into a destroyed form.
    DebugTrace::setSink({});
    stopReceiveEvents();
}

void FormDebug::appendLine(const QString& line)
{
    QString shown = line;
    // The pair has to be replaced before the lone carriage return; in the other order "\r\n" would
    // become two line feeds and show an empty line.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Text is inserted at the cursor, which the user may have moved by clicking into older lines.
    view_->moveCursor(QTextCursor::End);
    view_->insertPlainText(shown + QLatin1Char('\n'));
}

// Drops the line end that appendLine leaves after the last line, then widens the others: "a\nb\n"
// becomes "a\r\nb".
QString FormDebug::traceText() const
{
    QString text = view_->toPlainText();
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text.replace(QLatin1Char('\n'), lineEnd);
}

void FormDebug::debugConnect()
{
    // If opening fails, no button changes and the console stays ready for another try.
    if (COM_Event1::Open_ELM327_COM(1, device_.Select_ELM327_COM, device_, comm_) != 0)
        return;
    appendLine(QStringLiteral("<DEBUG Mode ON> OK"));
    // While the console holds the port, the main window must not connect or start code exchanges
    // of its own, as their replies would be mixed with the console's.
    enable(main_.Bt_Connect, false);
    enable(main_.Bt_Disconnect, true);
    enable(main_.Bt_Get_Mode03, false);
    enable(main_.Bt_Get_Mode07, false);
    enable(main_.Bt_Act_Mode04, false);
    connect_->setEnabled(false);
    atSend_->setEnabled(true);
    modeSend_->setEnabled(true);
}

void FormDebug::debugDisconnect()
{
    // If closing fails, the buttons keep their connected state and receive events stay on.
    if (COM_Event1::Close_ELM327_COM(comm_) != 0)
        return;
    // Later exchanges poll for their replies; receive events would read them away.
    stopReceiveEvents();
    appendLine(QStringLiteral("<DEBUG Mode OFF> OK"));
    enable(main_.Bt_Connect, true);
    enable(main_.Bt_Disconnect, false);
    connect_->setEnabled(true);
    atSend_->setEnabled(false);
    modeSend_->setEnabled(false);
}

void FormDebug::send(const QString& text)
{
    // Traced before the output, so the line appears even when the port throws. The trace leaves
    // out the carriage return, which ends the command for the adapter.
    appendLine(QStringLiteral("<Transmit>") + text);
    try {
        comm_.Output(text + QLatin1Char('\r'));
    } catch (const SerialControl::Failure&) {
        // The port went away under the console; the trace already shows what was meant.
    }
}

void FormDebug::received()
{
    // OnComm also reports other events, and one may arrive once the port is closed; Input is read
    // only for received data on an open port.
    if (comm_.CommEvent() != SerialControl::comEvReceive || !comm_.PortOpen())
        return;
    // Each receive event gets its own line, so a reply arriving in pieces shows as several.
    appendLine(QStringLiteral("<Receive>") + comm_.Input());
}

void FormDebug::clearTrace()
{
    view_->clear();
    // Written after the clearing, so this marker is the first line of the new trace and of a later
    // save.
    appendLine(QStringLiteral("<Clear> OK"));
}

void FormDebug::saveTrace()
{
    if (DebugLog::save(traceText()))
        MessageBox::show(QStringLiteral("SAVE OK"), MessageBox::OkOnly, device_.Application_title, this);
    else
        MessageBox::show(QStringLiteral("保存できませんでした"), MessageBox::OkOnly | MessageBox::Critical,
                         device_.Application_title, this);
}

void FormDebug::stopReceiveEvents()
{
    // A threshold of 0 turns receive events off, leaving incoming bytes for the exchanges that
    // poll.
    comm_.set_RThreshold(0);
}

// Closing stops only the receive events. The trace sink stays until the destructor, so lines
// traced in between still reach the view.
void FormDebug::closeEvent(QCloseEvent* event)
{
    stopReceiveEvents();
    QWidget::closeEvent(event);
}

} // namespace velkari
