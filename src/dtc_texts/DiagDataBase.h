/*
 * Gives the shared catalogue four thin faces, one per code letter. Each class hands its letter's
 * text table to the protected DtcCatalogue constructor and opens the protected accessors under its
 * own names. A new object answers with empty strings until Param_ALL_Clear() has run or a setter
 * has stored something. Digits are passed one by one: code 0301 is read with DTC_Mean_P(0, 3, 0,
 * 1).
 */
#pragma once

#include "DtcCatalogue.h"

namespace velkari {

// Catalogue of powertrain codes (letter index 0).
class DiagDataBase_P : public DtcCatalogue
{
public:
    DiagDataBase_P() : DtcCatalogue(dtcTexts_P()) {}
    QString DTC_Mean_P(qint16 d1, qint16 d2, qint16 d3, qint16 d4) const { return meanAt(d1, d2, d3, d4); }
    // A digit out of range stores nothing, and a later Param_ALL_Clear() overwrites what was
    // stored for codes 0x0001 to 0x2FFF.
    void set_DTC_Mean_P(qint16 d1, qint16 d2, qint16 d3, qint16 d4, const QString& text) { setMeanAt(d1, d2, d3, d4, text); }
};

// Catalogue of chassis codes (letter index 1).
class DiagDataBase_C : public DtcCatalogue
{
public:
    DiagDataBase_C() : DtcCatalogue(dtcTexts_C()) {}
    QString DTC_Mean_C(qint16 d1, qint16 d2, qint16 d3, qint16 d4) const { return meanAt(d1, d2, d3, d4); }
    void set_DTC_Mean_C(qint16 d1, qint16 d2, qint16 d3, qint16 d4, const QString& text) { setMeanAt(d1, d2, d3, d4, text); }
};

// Catalogue of body codes (letter index 2).
class DiagDataBase_B : public DtcCatalogue
{
public:
    DiagDataBase_B() : DtcCatalogue(dtcTexts_B()) {}
    QString DTC_Mean_B(qint16 d1, qint16 d2, qint16 d3, qint16 d4) const { return meanAt(d1, d2, d3, d4); }
    void set_DTC_Mean_B(qint16 d1, qint16 d2, qint16 d3, qint16 d4, const QString& text) { setMeanAt(d1, d2, d3, d4, text); }
};

// Catalogue of network codes (letter index 3).
class DiagDataBase_U : public DtcCatalogue
{
public:
    DiagDataBase_U() : DtcCatalogue(dtcTexts_U()) {}
    QString DTC_Mean_U(qint16 d1, qint16 d2, qint16 d3, qint16 d4) const { return meanAt(d1, d2, d3, d4); }
    void set_DTC_Mean_U(qint16 d1, qint16 d2, qint16 d3, qint16 d4, const QString& text) { setMeanAt(d1, d2, d3, d4, text); }
};

} // namespace velkari
