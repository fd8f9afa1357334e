/*
 * Builds string constants and an array of the same strings from one macro list, so the two cannot
 * drift apart. AUDIO_GROUP_CONSTRANT_NAMES applies the macro it is given to each name; the struct
 * expands it twice, once to declare a member per name and once to fill All. The work is done at
 * compile time, and nothing here checks that the audio database has a group of that name.
 */
#pragma once
// The names of the sound groups the game refers to, each constant named like its text, in the
// order they were declared; All lists them in that order. The code itself plays only ui_purchase,
// ui_negative, collect_coin, music_win and music_lose (all sound groups, music_* included); the
// rest are played by authored audio actions.

#include <array>

// To add a sound group, add one X line; the constant and its place in All follow from it. A name
// must be a valid C++ identifier and occur once, since two equal names would declare the same
// member twice and fail to compile. Each line but the last ends in a backslash, so a name appended
// at the end needs one on the line before it. The name must match the group name in the database
// exactly, as groups are compared with ==.
#define AUDIO_GROUP_CONSTRANT_NAMES(X)     \
    X(character_die)                       \
    X(collect_coin)                        \
    X(monster_die)                         \
    X(ready_go)                            \
    X(ui_booster)                          \
    X(ui_click)                            \
    X(ui_negative)                         \
    X(ui_purchase)                         \
    X(weapon_bayonet_cast)                 \
    X(weapon_benediction_cast)             \
    X(weapon_boomerang_cast)               \
    X(weapon_bow_cast)                     \
    X(weapon_crossbow_cast)                \
    X(weapon_dragonglaive_cast)            \
    X(weapon_exterminator_cast)            \
    X(weapon_goldeneagle_cast)             \
    X(weapon_icestaff_cast)                \
    X(weapon_knife_cast)                   \
    X(weapon_kunai_cast)                   \
    X(weapon_blipblaster_cast)             \
    X(weapon_pistol_cast)                  \
    X(weapon_rainmakers_cast)              \
    X(weapon_rainmakers_impact)            \
    X(weapon_shotgun_cast)                 \
    X(weapon_shuriken_cast)                \
    X(weapon_sword_cast)                   \
    X(weapon_torch_cast)                   \
    X(weapon_traininggloves_cast)          \
    X(weapon_triplethreat_cast)            \
    X(weapon_whirlwind_cast)               \
    X(booster_break)                       \
    X(booster_health)                      \
    X(booster_invincible)                  \
    X(booster_speed)                       \
    X(music_win)                           \
    X(music_lose)                          \
    X(character_hurt)                      \
    X(weapon_bao_vu_cast)                  \
    X(weapon_drunken_missile_cast)         \
    X(weapon_drunken_missile_impact)       \
    X(weapon_harvest_cast)                 \
    X(weapon_harvest_cast_special)         \
    X(weapon_harvest_impact)               \
    X(weapon_hellburners_cast)             \
    X(weapon_thunderhammer_cast)           \
    X(weapon_thunderhammer_cast_special)   \
    X(weapon_thunderhammer_impact_special) \
    X(weapon_staff_bar_cast)               \
    X(weapon_staff_bar_cast_special)       \
    X(weapon_nuke_cast)                    \
    X(weapon_nuke_impact)                  \
    X(weapon_surprise_potion_impact)       \
    X(boss_alert)                          \
    X(boss_cho_momduoi_cast)               \
    X(boss_cho_tenlua_cast)                \
    X(boss_cho_tenlua_charge)              \
    X(boss_cho_tenlua_impact)              \
    X(boss_chuot_canrang_cast)             \
    X(boss_chuot_canrang_charge)           \
    X(boss_chuot_laser_cast)               \
    X(boss_chuot_laser_charge)             \
    X(boss_chuot_phithan_charge)           \
    X(boss_chuot_phithan_impact)           \
    X(boss_explosion)                      \
    X(boss_hoaanthit_bandan_cast)          \
    X(boss_hoaanthit_ngoam_cast)           \
    X(enemy_ech_cast)                      \
    X(enemy_matlaser_cast)                 \
    X(music_menu)                          \
    X(weapon_harp_cast_purple)             \
    X(weapon_harp_cast_red)                \
    X(weapon_harp_cast_yellow)             \
    X(weapon_harp_impact_blue)             \
    X(weapon_harp_impact_green)            \
    X(weapon_harp_impact_purple)           \
    X(weapon_harp_impact_red)              \
    X(weapon_harp_impact_yellow)           \
    X(ui_achievement_open)                 \
    X(ui_claim)                            \
    X(ui_daily_gift_open)                  \
    X(ui_go)                               \
    X(ui_roll)                             \
    X(ui_roll_final_passive)               \
    X(ui_roll_final_weapon)                \
    X(ui_shop_open)                        \
    X(ui_unlock_character)                 \
    X(weapon_harp_cast_blue)               \
    X(weapon_harp_cast_green)              \
    X(weapon_lasersword_cast)              \
    X(weapon_lasersword_cast_special)

// The element type and size of All are deduced from the expanded list, so no count has to be kept
// by hand. Its order is that of the X lines, so a name inserted in the middle shifts the index of
// those after it.
struct AudioGroupConstrant {
// The # operator turns the name into its own text: ui_click becomes a member ui_click that holds
// "ui_click".
#define AUDIO_GROUP_CONSTRANT_DECLARE(n) static constexpr const char* n = #n;
    AUDIO_GROUP_CONSTRANT_NAMES(AUDIO_GROUP_CONSTRANT_DECLARE)
#undef AUDIO_GROUP_CONSTRANT_DECLARE

#define AUDIO_GROUP_CONSTRANT_LIST(n) #n,
    static constexpr std::array All = {AUDIO_GROUP_CONSTRANT_NAMES(AUDIO_GROUP_CONSTRANT_LIST)};
#undef AUDIO_GROUP_CONSTRANT_LIST

    // Names of music regions; nothing plays by them.
    struct MusicRegion {
        // These three come from no X line, so All does not contain them and a loop over All does
        // not reach them.
        static constexpr const char* MusicMenu = "MusicMenu";
        static constexpr const char* MusicGame = "MusicGame";
        static constexpr const char* MusicBoss = "MusicBoss";
    };
};
