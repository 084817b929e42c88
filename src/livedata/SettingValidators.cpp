/*
 * Turns typed settings into storable ones: with bounds 0 to 10 and old value 5, "7" gives 7 and
 * "12" gives 5.
 */
#include "livedata/SettingValidators.h"

namespace velkari {

double data_Numeric_Double(const QString& get_data, double set_data, double mindata, double maxdata)
{
    const auto value = readSettingNumber(get_data, liveSettingNumbers);
    if (!value || *value < mindata || *value > maxdata)
        return set_data;
    return *value;
}

QString storedSpeechText(const QString& text) { return text.left(SpeechTextMax); }

} // namespace velkari
