#pragma once
// Sound identifiers index the clip list; EMPTY means no sound. The clip of each identifier is
// the packaged file Sounds/<name>.wav.

enum class SoundType : int { MUSIC = 0, SFX = 1, AMBIENCE = 2 };

enum class SoundIDs : int {
  EMPTY = -1,
  SFX_SONIC_BRAND = 0,
  BGM_MUSIC,
  SFX_COMPLETED_CHEER,
  SFX_COMPLETED_THUMP,
  SFX_WIN,
  SFX_LOSE,
  SFX_UI_ACCEPT,
  SFX_UI_BACK,
  SFX_UI_RESET,
  SFX_WHOOP_SMALL_1,
  SFX_WHOOP_SMALL_2,
  SFX_WHOOP_SMALL_3,
  SFX_WHOOP_SMALL_4,
  SFX_IMPACT_SOFT_1,
  SFX_IMPACT_HARD_1,
  SFX_IMPACT_HARD_2,
  SFX_IMPACT_HARD_3,
  SFX_SPRING_BOUNCE,
  SFX_IMPACT_SQUISHY_1,
  SFX_IMPACT_SQUISHY_2,
  SFX_IMPACT_SQUISHY_3,
  SFX_COLLECT_ITEM_1,
  SFX_COLLECT_ITEM_2,
  SFX_COLLECT_ITEM_3,
  SFX_COLLECT_ITEM_4,
  AMB_WATER_POUR,
  AMB_TATTOO_GUN_LOOP,
  SFX_IMPACT_PUNCH_1,
  SFX_POP_BUBBLE_1,
  SFX_KNIFE_SLICE_1,
  SFX_DONUT_DOWN_1,
  SFX_DONUT_UP_1,
  SFX_ICE_POUR_1,
  SFX_ICE_POUR_2,
  SFX_TOILET_EAT_1,
  SFX_Water_LOOP_SS_1,
  SFX_Water_LOOP_SS_2,
  SFX_SPLASH,
  SFX_FLUSH_1,
  SFX_FLUSH_2,
  SFX_ROLLING_1,
  SFX_ROLLING_2,
  SFX_POOP_SQUISH,
  SFX_EXPLODE,
  SFX_DRAW_LOOP,
  SFX_DUCK_HIT_1,
  SFX_DUCK_HIT_2,
  SFX_DUCK_HIT_3,
};

inline constexpr int SOUND_ID_COUNT = 48;

// The identifier's name as written above ("SFX_WIN"); "" outside the list.
const char* SoundIDName(SoundIDs id);
