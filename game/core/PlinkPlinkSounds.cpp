// The sound registry of PlinkPlink: every sound of the game, registered once the asset folder
// has loaded (and again by a repeated load chain), in the groups "SFX" and "BGM", with the
// saved record's mute and volume on the two groups.
#include "engine/assets/AssetManager.h"
#include "engine/audio/SoundManager.h"
#include "engine/core/Log.h"
#include "engine/framework/Engine.h"
#include "game/core/PlinkPlink.h"

namespace {

// Each row holds the id a sound is registered under, the asset name it is looked up by and two
// flags that become its options. The flags are independent: bgmIntro is music that does not loop,
// while storm_duration is an effect that does.
struct SoundRow {
  const char* id;
  const char* asset;  // null: the id's own name
  bool music;         // "BGM" (permanent) rather than "SFX"
  bool loops;
};

// In registration order.
constexpr SoundRow kSounds[] = {
    {"bridge_collapse_deck", nullptr, false, false},
    {"bridge_collapse_pillar", nullptr, false, false},
    {"bridge_repair_deck", nullptr, false, false},
    {"bridge_repair_pillar", nullptr, false, false},
    {"bridge_crack", nullptr, false, false},
    {"bridge_tremble", nullptr, false, false},
    {"bridge_stub", nullptr, false, false},
    {"boost", nullptr, false, false},
    {"sword_swoosh", nullptr, false, false},
    {"character_jump_swoosh", nullptr, false, false},
    {"goldCoin_acquire", nullptr, false, false},
    {"goldCoin_waste", nullptr, false, false},
    {"goldCoin_appear", nullptr, false, false},
    {"goal_chimes", nullptr, false, false},
    {"plinkplink_stub", nullptr, false, false},
    {"plinkplink_wall_hit", nullptr, false, false},
    {"plinkplink_soft_bounce", nullptr, false, false},
    {"plinkplink_jump", nullptr, false, false},
    {"jeebjeeb_bounce", nullptr, false, false},
    {"jeebjeeb_jump", nullptr, false, false},
    {"jeebjeeb_die", nullptr, false, false},
    {"jeebjeeb_shield_block", nullptr, false, false},
    {"soft_sword_clash", nullptr, false, false},
    {"loud_sword_clash", nullptr, false, false},
    {"jeebomb_explode", nullptr, false, false},
    {"jeebomb_light_fuse", nullptr, false, false},
    {"thunder", nullptr, false, false},
    {"storm_cancel", nullptr, false, false},
    {"storm_duration", nullptr, false, true},
    {"storm_drench", nullptr, false, false},
    {"itemChest_break", nullptr, false, false},
    {"itemChest_break2", nullptr, false, false},
    {"woodplank_detach", nullptr, false, false},
    {"woodplank_nudge", nullptr, false, false},
    {"levelUp_grand", nullptr, false, false},
    {"levelUp_simple", nullptr, false, false},
    {"gameOver_trumpet", nullptr, false, false},
    {"gauge_cancel", nullptr, false, false},
    {"item_acquire_equip", nullptr, false, false},
    {"item_acquire_powerup", nullptr, false, false},
    {"item_acquire_handicap", nullptr, false, false},
    {"item_appear", nullptr, false, false},
    {"multiplier_up", nullptr, false, false},
    {"multiplier_down", nullptr, false, false},
    {"bonusLevel_appear", nullptr, false, false},
    {"btn_positive_enter", nullptr, false, false},
    {"btn_negative_exit", nullptr, false, false},
    {"btn_equip", nullptr, false, false},
    {"btn_switch", nullptr, false, false},
    {"btn_purchase", nullptr, false, false},
    {"plinkplink_shadow_jump", nullptr, false, false},
    {"plinkplink_teleport", nullptr, false, false},
    {"bonusLevel_iconEnabled", nullptr, false, false},
    {"flightBlast", nullptr, false, false},
    {"flightWings", nullptr, false, false},
    {"bgMusic1", "Plinkplink_v7", true, true},
    {"bgMusic2", "Plinkplink_soft", true, true},
    {"bgmIntro", "bgm_intro", true, false},
    {"trumpetsTitleScreen", "trumpets_titleScreen", true, false},
    {"bgmTitleScreen", "bgm_titleScreen", true, true},
};
// Adding or removing a row stops the build until this count is changed with it.
static_assert(std::size(kSounds) == 60, "the game has sixty sounds");

}  // namespace

// Reads the ids from the same table that initializeSound walks, so the list and its order match
// what gets registered. It needs neither an application object nor loaded assets.
std::vector<std::string> PlinkPlink::registeredSoundIds() {
  std::vector<std::string> ids;
  for (const SoundRow& row : kSounds) ids.emplace_back(row.id);
  return ids;
}

// Adds the sounds first and then applies the saved settings to the two groups. Nothing is
// remembered between calls, so a later call adds the same ids again and takes its settings from
// whatever record is held by then.
void PlinkPlink::initializeSound() {
  engine::SoundManager& sounds = s_.engine.sounds();
  for (const SoundRow& row : kSounds) {
    // For example, boost has a null asset and is looked up as "boost", while bgMusic1 is looked up
    // as "Plinkplink_v7" but still registered as bgMusic1.
    const char* assetName = row.asset ? row.asset : row.id;
    // Without an asset manager the source is made from null and the name, so the id still reaches
    // addSound.
    engine::SoundSource src = engine::SoundSource::fromAsset(
        assetManager_ ? assetManager_->getSound(assetName) : nullptr, assetName);
    engine::SoundOptions opts;
    opts.group = row.music ? "BGM" : "SFX";
    opts.loops = row.loops;
    opts.permanent = row.music;
    opts.preload = true;
    sounds.addSound(row.id, std::move(src), std::move(opts));
  }
  // A missing record is replaced by a freshly constructed one, which gives unmuted effects at
  // volume 1 and unmuted music at 0.5. The pointer may then refer to that local, so it must not be
  // kept after this call.
  const SaveGame* record = saveGame.get();
  SaveGame defaults;
  if (!record) record = &defaults;
  // The settings go on the groups rather than on single sounds, so these four calls cover all 55
  // effects and 5 pieces of music.
  sounds.group("SFX").setMute(record->soundFX_mute);
  sounds.group("SFX").setVolume(record->soundFX_volume);
  sounds.group("BGM").setMute(record->bgMusic_mute);
  sounds.group("BGM").setVolume(record->bgMusic_volume);
}
