#pragma once
#include "adapter/ExchangeRow.h"

namespace velkari {

// Every exchange of the program, one row each.
enum class ExchangeId {
    COM_Search,
    Get_ELM327_Protocol_No,
    Get_ELM327_Protocol,
    Get_ELM327_Version,
    Set_ELM327_ChangeProtocol,
    Set_ELM327_HeadersON,
    Set_ELM327_Reset,
    Get_ELM327_BattVolt,
};

const ExchangeRow& exchangeRow(ExchangeId id);

} // namespace velkari
