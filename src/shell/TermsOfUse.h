#pragma once
#include <cstdint>

namespace velkari {

enum class TermsButton { Ok, Cancel };

// "OK" can be pressed only with "同意します" chosen.
inline bool termsOkEnabled(bool agreeChosen)
{
    return agreeChosen;
}

// What a button of the terms window records in t_TERMS_OF_USE: OK gives 1 only with
// "同意します" chosen, Cancel always 0. Closing by the title bar records nothing.
inline std::int32_t termsOfUseAfter(TermsButton button, bool agreeChosen)
{
    return button == TermsButton::Ok && agreeChosen ? 1 : 0;
}

} // namespace velkari
