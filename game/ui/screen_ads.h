#pragma once

namespace eng {
class Random;
}

namespace rr {

// The screens' view of the ad dispatcher: nothing is ready while the scene has none.
bool RewardedAdReady();
void ShowRewardedAd();
bool InterstitialAdReady();
void ShowInterstitialAd();

// The 35-in-100 chance of an offer: an integer drawn from 0..99 that is 34 or less.
bool OfferDrawn(eng::Random& random);

}  // namespace rr
