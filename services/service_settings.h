#pragma once

#include <string_view>

// Build settings of the outside services: the advertisement unit identifiers and the
// interstitial's targeting keyword. A release build gives its own values on the compiler's
// command line, for example
//   cmake -DCMAKE_CXX_FLAGS='-DSPADES_INTERSTITIAL_AD_UNIT_ID=\"...\"' ...
// and every other build uses the defaults below. The identifiers are account data: they
// are passed to the advertising service only and never written to the log.

#ifndef SPADES_INTERSTITIAL_AD_UNIT_ID
#define SPADES_INTERSTITIAL_AD_UNIT_ID "spade-table-interstitial"
#endif

#ifndef SPADES_BANNER_AD_UNIT_ID
#define SPADES_BANNER_AD_UNIT_ID "spade-table-banner"
#endif

#ifndef SPADES_AD_TARGETING_KEYWORD
#define SPADES_AD_TARGETING_KEYWORD "card games"
#endif

namespace ServiceSettings {

inline constexpr std::string_view kInterstitialAdUnitId = SPADES_INTERSTITIAL_AD_UNIT_ID;
inline constexpr std::string_view kBannerAdUnitId = SPADES_BANNER_AD_UNIT_ID;
// The one keyword every interstitial request carries.
inline constexpr std::string_view kAdTargetingKeyword = SPADES_AD_TARGETING_KEYWORD;

}  // namespace ServiceSettings
