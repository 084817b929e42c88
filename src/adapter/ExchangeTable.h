/*
 * Keys for the table of exchange settings: a caller names an exchange by its id, and exchangeRow
 * gives the row that steers Exchange::run.
 */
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
    Get_ELM327_Mode01,
    Get_ELM327_Mode01_CAN,
    Get_ELM327_Mode01_CAN29,
    Set_ELM327_Mode04,
    Set_ELM327_Mode04_CAN,
    Set_ELM327_Mode04_CAN29,
    Get_ELM327_Mode03_or_07,
    Get_ELM327_Mode03_or_07_CAN,
    Get_ELM327_Mode03_or_07_CAN29,
};

// The table is built on the first call and kept, so the reference stays valid; an id without a row
// makes the lookup throw.
const ExchangeRow& exchangeRow(ExchangeId id);

} // namespace velkari
