/*
 * Fills the shared factory's "elements" entry, skeleton data first and atlases second, testing
 * each on its own so that a repeated call adds only what is still absent; without a factory or an
 * asset manager it returns at once.
 */
#include "game/core/ElementsSkeletonData.h"

#include "engine/assets/AssetManager.h"
#include "engine/core/Log.h"
#include "engine/skeleton/SkeletonFactory.h"
#include "game/core/PlinkPlink.h"

void registerElementsSkeletonData() {
  engine::SkeletonFactory* factory = PlinkPlink::dbFactory;
  engine::AssetManager* assets = PlinkPlink::assetManager;
  if (!factory || !assets) return;
  if (!factory->hasSkeletonData("elements")) {
    if (const nlohmann::json* json = assets->getObject("elements_db_ske"))
      factory->addSkeletonData(engine::SkeletonData::parse(*json, "elements_db_ske"), "elements");
    else
      engine::log("no skeleton data \"elements_db_ske\" in the bundle");
  }
  // Tested once, ahead of the loop: the three atlases share one name.
  if (!factory->hasTextureAtlas("elements")) {
    for (const char* atlas : {"elements_screens-0", "elements_gameplay-0", "elements_tutorial-0"})
      if (auto a = assets->getTextureAtlas(atlas)) factory->addTextureAtlas(a, "elements");
  }
}
