/*
 * Supplies the factory names and units that SpeechSystem copies into its own tables, where they
 * can then be changed without touching these. An entry is placed by its index field and not by its
 * position: 0x03 is the third entry, since 0x02 has none. The PIDs are the same 33 as in the
 * settings rows, sorted here by number.
 */
#include "livedata/SpeechDefaults.h"

#include <array>

namespace velkari {
namespace {

// The blank in the oxygen-sensor names is the ideographic space; every other blank is ASCII.
constexpr std::array<SpeechText, 33> pidTexts{{
    {0x00, u"バッテリーでんあつ", u"ボルト"},
    {0x01, u"ダイアグすう", u"けん"},
    {0x03, u"フンシャせいぎょ", u""},
    {0x04, u"エンじんフカ", u"％"},
    {0x05, u"れいきゃくスイオン", u"ド"},
    {0x06, u"バンク１ ふんしゃりょうホセイりつ", u"％"},
    {0x07, u"バンク１ ふんしゃりょうチョウセイりつ", u"％"},
    {0x08, u"バンク２ ふんしゃりょうホセイりつ", u"％"},
    {0x09, u"バンク２ ふんしゃりょうチョウセイりつ", u"％"},
    {0x0A, u"ネンリョウあつりょく", u"キロパスカル"},
    {0x0B, u"きゅうきあつ", u"キロパスカル"},
    {0x0C, u"エンジンかいてんすう", u"カイテン"},
    {0x0D, u"ソクど", u"キロ"},
    {0x0E, u"てんかジキ", u"ド"},
    {0x0F, u"きゅうきおんど", u"ド"},
    {0x10, u"きゅうにゅうクウきリョぅ", u"グラム パー セック"},
    {0x11, u"あくセルかいド", u"％"},
    {0x14, u"オーツーセンサ　バンク１センサ１", u"ボルト"},
    {0x15, u"オーツーセンサ　バンク１センサ２", u"ボルト"},
    {0x16, u"オーツーセンサ　バンク１センサ３", u"ボルト"},
    {0x17, u"オーツーセンサ　バンク１センサ４", u"ボルト"},
    {0x18, u"オーツーセンサ　バンク２センサ１", u"ボルト"},
    {0x19, u"オーツーセンサ　バンク２センサ２", u"ボルト"},
    {0x1A, u"オーツーセンサ　バンク２センサ３", u"ボルト"},
    {0x1B, u"オーツーセンサ　バンク２センサ４", u"ボルト"},
    {0x2C, u"イージーアール", u"％"},
    {0x2E, u"パージバルぶ", u"％"},
    {0x2F, u"ガソリンざんりょう", u"％"},
    {0x33, u"たいきあつ", u"キロ パスカル"},
    {0x3C, u"しょくばいオンド バンク１センサ１", u"ド"},
    {0x3D, u"しょくばいオンド バンク２センサ１", u"ド"},
    {0x3E, u"しょくばいオンド バンク１センサ２", u"ド"},
    {0x3F, u"しょくばいオンド バンク２センサ２", u"ド"},
}};

// The index is the derived value's number, in the same order as the titles in the settings window:
// acceleration, distance, altitude, power and tyre revolutions.
constexpr std::array<SpeechText, 5> opTexts{{
    {0, u"かそくど", u"メートル パァ セック スケア"},
    {1, u"きょり", u"メートル"},
    {2, u"ひょうこう", u"ヘクトメートル"},
    {3, u"", u"ばりき"},
    {4, u"タイヤ", u"かいてん      "},
}};

} // namespace

std::span<const SpeechText> defaultPidSpeech() { return pidTexts; }
std::span<const SpeechText> defaultOpSpeech() { return opTexts; }

} // namespace velkari
