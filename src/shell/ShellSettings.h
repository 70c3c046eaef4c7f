#pragma once

// Values of the build, set as CMake cache variables (empty by default): the ad
// services' ids and signatures and the links the game opens or shares.
struct ShellSettings {
  static const char* const android_interstitial_app_id;
  static const char* const android_interstitial_app_signature;
  static const char* const ios_interstitial_app_id;
  static const char* const ios_interstitial_app_signature;
  static const char* const android_video_app_id;
  static const char* const android_video_zone_id;
  static const char* const android_video_reward_zone_id;
  static const char* const ios_video_app_id;
  static const char* const ios_video_zone_id;
  static const char* const ios_video_reward_zone_id;
  static const char* const rate_link;
  static const char* const download_page_link;
  static const char* const share_url;
  static const char* const website_link;
  static const char* const group_link;
};
