#pragma once
#include "platform/LocalTime.h"

#include <QString>

namespace velkari {

class ELM327_Info;
struct DiagCode_Record;

// "yyyy年mm月dd日(aaa) hh:nn:ss " with the short Japanese weekday name.
QString longTimeStamp(const LocalTimeValue& time);
// "hh:nn:ss ".
QString shortTimeStamp(const LocalTimeValue& time);

// While connected: "通信中　ログ出力(Excel)", "通信中　ログ出力(csv)" or "通信中".
QString connectedStatusText(const ELM327_Info& device);

// A code as the lists print it: a blank, the letter, the first digit, three hexadecimal digits.
QString diagCodeText(const DiagCode_Record& code);

// Lines end with CR LF in the main view.
inline const QString crlf = QStringLiteral("\r\n");

// The main view's line and the status when the adapter vanished under the program.
inline const QString adapterLostText = QStringLiteral("アダプタとの接続が切れました");

} // namespace velkari
