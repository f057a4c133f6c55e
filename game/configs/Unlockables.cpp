// The catalogue's records. Texture names follow the art's naming: a weapon's picture is
// "elements_sword_"/"elements_shield_" + its key and its icon "elements_icon_weapon_sword_"/
// "elements_icon_weapon_shield_" + its key, except the basic weapons, which share art.
#include "game/configs/Unlockables.h"

#include <string>

namespace {

// A knight wears its own skin, carries the basic sword and shield of its kind and shows the
// icon of its skin; both jump names are "jump".
Unlockable_Character knight(const Unlockable_Skin& skin, std::string charName, double spawnRate) {
  // Only the skin's kind is read here, yet it drives the whole record: it becomes the character
  // type and the suffix of both weapon keys, so a knight cannot end up with a skin of one kind and
  // weapons of the other.
  const std::string& kind = skin.charType();
  // For SKIN_BUNNTAIL_GUBBY this gives type "bunntail", subtype "gubby", weapons
  // "basicSword_bunntail" and "basicShield_bunntail" and icon "elements_icon_bunntail_gubby". The
  // weapon strings have to equal the subtypes of the basic sword and shield records below, because
  // findItem resolves them by exact text; renaming one side alone makes that look-up return null.
  return Unlockable_Character(
      kind, skin.skinName(), std::move(charName), skin, "basicSword_" + kind, "basicShield_" + kind,
      "elements_icon_" + kind + "_" + skin.skinName(), spawnRate, "jump", "jump");
}

}  // namespace

// clang-format off
const Unlockable_Character Unlockables::PLINKPLINK_RED("plinkplink", "red", "eeko", std::nullopt, "NA", "NA", "elements_icon_plinkplink_eeko", 50, "jump", "jump");
// The second argument is the colour and part of the look-up key; the third is the creature's name.
// The icon is built from the name, not the colour: "blue" uses "elements_icon_plinkplink_omo". The
// last two arguments are separate jump names and their order matters, since here only the second
// one is special.
const Unlockable_Character Unlockables::PLINKPLINK_BLUE("plinkplink", "blue", "omo", std::nullopt, "NA", "NA", "elements_icon_plinkplink_omo", 10, "jump", "timeJump");
const Unlockable_Character Unlockables::PLINKPLINK_YELLOW("plinkplink", "yellow", "shoom", std::nullopt, "NA", "NA", "elements_icon_plinkplink_shoom", 10, "jump", "strikeJump");
// Both jump names are special for this colour, as they are for green, while blue and yellow change
// only the second.
const Unlockable_Character Unlockables::PLINKPLINK_PINK("plinkplink", "pink", "swishie", std::nullopt, "NA", "NA", "elements_icon_plinkplink_swishie", 10, "featherJump", "featherJump");
// The reverse of blue and yellow: the special jump comes first and the plain one second, so
// swapping the two strings would change the record without any compile error.
const Unlockable_Character Unlockables::PLINKPLINK_BLACK("plinkplink", "black", "wurrmy", std::nullopt, "NA", "NA", "elements_icon_plinkplink_wurrmy", 10, "shadowJump", "jump");
const Unlockable_Character Unlockables::PLINKPLINK_GREEN("plinkplink", "green", "koofo", std::nullopt, "NA", "NA", "elements_icon_plinkplink_koofo", 10, "swoopJump", "swoopJump");
// The jeebjeeb has a single variety, so its subtype is "basic". Like the plinkplinks it has no
// skin and carries "NA" in both weapon slots, so passing those slots to findItem gives null.
const Unlockable_Character Unlockables::JEEBJEEB_BASIC("jeebjeeb", "basic", "jeebjeeb", std::nullopt, "NA", "NA", "elements_icon_jeebjeeb_basic", 25, "jump", "jump");

// The skins must stay above the knights. Constants in one source file are constructed in the order
// of their definitions, and knight() reads a skin's type and name while a knight is being
// constructed; a skin defined further down would still be unconstructed at that moment.
const Unlockable_Skin Unlockables::SKIN_BUNNTAIL_GUBBY("bunntail", "gubby", 100, "lvl 1 unlockable");
const Unlockable_Skin Unlockables::SKIN_BUNNTAIL_BEANS("bunntail", "beans", 100, "lvl 1 unlockable");
const Unlockable_Skin Unlockables::SKIN_BUNNTAIL_ALMONDS("bunntail", "almonds", 100, "lvl 1 unlockable");
const Unlockable_Skin Unlockables::SKIN_BUNNTAIL_BELLA("bunntail", "bella", 100, "lvl 1 unlockable");
// The last argument is stored as plain text, and the level named in it has no effect on this
// record. When a skin moves to another level, keep this text in step with the unlock table in
// unlockElement.
const Unlockable_Skin Unlockables::SKIN_BUNNTAIL_POOFS("bunntail", "poofs", 500, "lvl 5 unlockable");
const Unlockable_Skin Unlockables::SKIN_BUNNTAIL_ZOHBEL("bunntail", "zohbel", 1000, "lvl 10 unlockable");
const Unlockable_Skin Unlockables::SKIN_BUNNTAIL_TELUSE("bunntail", "teluse", 3500, "lvl 30 unlockable");
// Skins marked "buy" name no level, and all of them carry 5000. There are four in each kind: ruca,
// eterna, brunny and agalef here, and meowser, ieres, feora and agatha among the purrpaws.
const Unlockable_Skin Unlockables::SKIN_BUNNTAIL_RUCA("bunntail", "ruca", 5000, "buy");
const Unlockable_Skin Unlockables::SKIN_BUNNTAIL_MORGANNE("bunntail", "morganne", 3000, "lvl 25 unlockable");
const Unlockable_Skin Unlockables::SKIN_BUNNTAIL_ETERNA("bunntail", "eterna", 5000, "buy");
const Unlockable_Skin Unlockables::SKIN_BUNNTAIL_DAFUZZ("bunntail", "dafuzz", 1500, "lvl 15 unlockable");
const Unlockable_Skin Unlockables::SKIN_BUNNTAIL_BUSBOC("bunntail", "busboc", 2000, "lvl 20 unlockable");
const Unlockable_Skin Unlockables::SKIN_BUNNTAIL_BRUNNY("bunntail", "brunny", 5000, "buy");
const Unlockable_Skin Unlockables::SKIN_BUNNTAIL_AGALEF("bunntail", "agalef", 5000, "buy");
// The second half of the skins, again 14. Skin names must differ across both kinds, not just
// within one, because findSkin compares the name alone and stops at the first match.
const Unlockable_Skin Unlockables::SKIN_PURRPAW_QUILLON("purrpaw", "quillon", 500, "lvl 1 unlockable");
const Unlockable_Skin Unlockables::SKIN_PURRPAW_CASHEW("purrpaw", "cashew", 500, "lvl 1 unlockable");
const Unlockable_Skin Unlockables::SKIN_PURRPAW_ROSE("purrpaw", "rose", 500, "lvl 1 unlockable");
const Unlockable_Skin Unlockables::SKIN_PURRPAW_CARMELA("purrpaw", "carmela", 500, "lvl 1 unlockable");
const Unlockable_Skin Unlockables::SKIN_PURRPAW_NEO("purrpaw", "neo", 500, "lvl 5 unlockable");
const Unlockable_Skin Unlockables::SKIN_PURRPAW_SOPHIA("purrpaw", "sophia", 2000, "lvl 20 unlockable");
const Unlockable_Skin Unlockables::SKIN_PURRPAW_PEWPEW("purrpaw", "pewpew", 3500, "lvl 30 unlockable");
const Unlockable_Skin Unlockables::SKIN_PURRPAW_PEACAN("purrpaw", "peacan", 1000, "lvl 10 unlockable");
const Unlockable_Skin Unlockables::SKIN_PURRPAW_PAULA("purrpaw", "paula", 3000, "lvl 25 unlockable");
const Unlockable_Skin Unlockables::SKIN_PURRPAW_MEOWSER("purrpaw", "meowser", 5000, "buy");
const Unlockable_Skin Unlockables::SKIN_PURRPAW_JACK("purrpaw", "jack", 1500, "lvl 15 unlockable");
const Unlockable_Skin Unlockables::SKIN_PURRPAW_IERES("purrpaw", "ieres", 5000, "buy");
const Unlockable_Skin Unlockables::SKIN_PURRPAW_FEORA("purrpaw", "feora", 5000, "buy");
const Unlockable_Skin Unlockables::SKIN_PURRPAW_AGATHA("purrpaw", "agatha", 5000, "buy");

// Spawn rate follows the skin's unlock text: the four "lvl 1 unlockable" skins of each kind get 1,
// and the other ten get 0.75. The skin passed in also supplies the subtype, so this knight is
// found as "bunntail" with "gubby", not by its display name "Sir Gubby".
const Unlockable_Character Unlockables::BUNNTAIL_GUBBY = knight(SKIN_BUNNTAIL_GUBBY, "Sir Gubby", 1);
const Unlockable_Character Unlockables::BUNNTAIL_BEANS = knight(SKIN_BUNNTAIL_BEANS, "Sir Beans", 1);
const Unlockable_Character Unlockables::BUNNTAIL_ALMONDS = knight(SKIN_BUNNTAIL_ALMONDS, "Lady Almonds", 1);
const Unlockable_Character Unlockables::BUNNTAIL_BELLA = knight(SKIN_BUNNTAIL_BELLA, "Lady Bella", 1);
// From here to the last bunntail the rate is 0.75, whether the skin is tied to a higher level or
// marked "buy".
const Unlockable_Character Unlockables::BUNNTAIL_POOFS = knight(SKIN_BUNNTAIL_POOFS, "Sir Poofs", 0.75);
const Unlockable_Character Unlockables::BUNNTAIL_ZOHBEL = knight(SKIN_BUNNTAIL_ZOHBEL, "Lady Zohbel", 0.75);
const Unlockable_Character Unlockables::BUNNTAIL_TELUSE = knight(SKIN_BUNNTAIL_TELUSE, "Lady Teluse", 0.75);
const Unlockable_Character Unlockables::BUNNTAIL_RUCA = knight(SKIN_BUNNTAIL_RUCA, "Lady Ruca", 0.75);
const Unlockable_Character Unlockables::BUNNTAIL_MORGANNE = knight(SKIN_BUNNTAIL_MORGANNE, "Lady Morganne", 0.75);
const Unlockable_Character Unlockables::BUNNTAIL_ETERNA = knight(SKIN_BUNNTAIL_ETERNA, "Lady Eterna", 0.75);
const Unlockable_Character Unlockables::BUNNTAIL_DAFUZZ = knight(SKIN_BUNNTAIL_DAFUZZ, "Sir Dafuzz", 0.75);
const Unlockable_Character Unlockables::BUNNTAIL_BUSBOC = knight(SKIN_BUNNTAIL_BUSBOC, "Sir Busboc", 0.75);
const Unlockable_Character Unlockables::BUNNTAIL_BRUNNY = knight(SKIN_BUNNTAIL_BRUNNY, "Sir Brunny", 0.75);
const Unlockable_Character Unlockables::BUNNTAIL_AGALEF = knight(SKIN_BUNNTAIL_AGALEF, "Sir Agalef", 0.75);
// The purrpaws repeat the same scheme, with type "purrpaw" coming from the skin. For this one,
// knight() yields "basicSword_purrpaw" and the icon "elements_icon_purrpaw_quillon".
const Unlockable_Character Unlockables::PURRPAW_QUILLON = knight(SKIN_PURRPAW_QUILLON, "Sir Quillon", 1);
const Unlockable_Character Unlockables::PURRPAW_CASHEW = knight(SKIN_PURRPAW_CASHEW, "Sir Cashew", 1);
const Unlockable_Character Unlockables::PURRPAW_ROSE = knight(SKIN_PURRPAW_ROSE, "Lady Rose", 1);
const Unlockable_Character Unlockables::PURRPAW_CARMELA = knight(SKIN_PURRPAW_CARMELA, "Lady Carmela", 1);
const Unlockable_Character Unlockables::PURRPAW_NEO = knight(SKIN_PURRPAW_NEO, "Sir Neo", 0.75);
const Unlockable_Character Unlockables::PURRPAW_SOPHIA = knight(SKIN_PURRPAW_SOPHIA, "Lady Sophia", 0.75);
const Unlockable_Character Unlockables::PURRPAW_PEWPEW = knight(SKIN_PURRPAW_PEWPEW, "Sir PewPew", 0.75);
const Unlockable_Character Unlockables::PURRPAW_PEACAN = knight(SKIN_PURRPAW_PEACAN, "Lady Peacan", 0.75);
const Unlockable_Character Unlockables::PURRPAW_PAULA = knight(SKIN_PURRPAW_PAULA, "Lady Paula", 0.75);
const Unlockable_Character Unlockables::PURRPAW_MEOWSER = knight(SKIN_PURRPAW_MEOWSER, "Sir Meowser", 0.75);
const Unlockable_Character Unlockables::PURRPAW_JACK = knight(SKIN_PURRPAW_JACK, "Sir Jack", 0.75);
const Unlockable_Character Unlockables::PURRPAW_IERES = knight(SKIN_PURRPAW_IERES, "Sir Ieres", 0.75);
const Unlockable_Character Unlockables::PURRPAW_FEORA = knight(SKIN_PURRPAW_FEORA, "Lady Feora", 0.75);
const Unlockable_Character Unlockables::PURRPAW_AGATHA = knight(SKIN_PURRPAW_AGATHA, "Lady Agatha", 0.75);

// The two basic swords differ only in subtype and kind; picture, icon, text and numbers are the
// same. The kind is part of the subtype because findItem searches by subtype alone and could not
// tell two records called "basicSword" apart.
const Unlockable_Item Unlockables::ITEM_SWORD_BASIC_BUNNTAIL("sword", "basicSword_bunntail", "Basic Sword", "elements_sword_basic", "elements_icon_weapon_basicSword", "A plain sword that does absolutely nothing. As in nothing at all.", "bunntail", 100, 0, "always", -1, "jeebjeebAttacked", "normalAttack");
const Unlockable_Item Unlockables::ITEM_SWORD_BASIC_PURRPAW("sword", "basicSword_purrpaw", "Basic Sword", "elements_sword_basic", "elements_icon_weapon_basicSword", "A plain sword that does absolutely nothing. As in nothing at all.", "purrpaw", 100, 0, "always", -1, "jeebjeebAttacked", "normalAttack");
// The special weapons come in pairs, one for each kind, with equal numbers and the same event.
// Change both halves together to keep the kinds balanced. No event is named here, as with the
// other weapons whose action name describes an ability of the wielder, such as "isCriticalHitter".
const Unlockable_Item Unlockables::ITEM_SWORD_BUNNSTARD("sword", "bunnstard", "Bunnstard Sword", "elements_sword_bunnstard", "elements_icon_weapon_sword_bunnstard", "Wielder can make plinkplink\nlearn to fly on hit.", "bunntail", 10000, 0, "always", -1, std::nullopt, "canTeachToFly");
const Unlockable_Item Unlockables::ITEM_SWORD_EXCALIPURR("sword", "excalipurr", "Excalipurr Sword", "elements_sword_excalipurr", "elements_icon_weapon_sword_excalipurr", "Wielder can make plinkplink\nlearn to fly on hit.", "purrpaw", 10000, 0, "always", -1, std::nullopt, "canTeachToFly");
// The 40% appears only in the description. The record holds no number for it, so editing the text
// does not change the odds, and a change of the odds needs this text updated in both swords of the
// pair.
const Unlockable_Item Unlockables::ITEM_SWORD_FAUXFURR("sword", "fauxfurr", "Fauxfurr Sword", "elements_sword_fauxfurr", "elements_icon_weapon_sword_fauxfurr", "Wielder has 40% chance to make\na random item appear.", "bunntail", 1500, 0, "always", -1, "jeebjeebAttacked", "makeItemAppear");
const Unlockable_Item Unlockables::ITEM_SWORD_WHISKTAKER("sword", "whisktaker", "Whisktaker Sword", "elements_sword_whisktaker", "elements_icon_weapon_sword_whisktaker", "Wielder has 40% chance to make\na random item appear.", "purrpaw", 1500, 0, "always", -1, "jeebjeebAttacked", "makeItemAppear");
// The amount of 2 gold is likewise only in the text; the action name "getGoldFromJeebHit" carries
// no amount.
const Unlockable_Item Unlockables::ITEM_SWORD_MUNNY("sword", "munny", "Munny Sword", "elements_sword_munny", "elements_icon_weapon_sword_munny", "Wielder gives 2 gold on jeebjeeb hit.", "bunntail", 2000, 0, "always", -1, "jeebjeebAttacked", "getGoldFromJeebHit");
const Unlockable_Item Unlockables::ITEM_SWORD_CATTCHING("sword", "cattching", "Cattching Sword", "elements_sword_cattching", "elements_icon_weapon_sword_cattching", "Wielder gives 2 gold on jeebjeeb hit.", "purrpaw", 2000, 0, "always", -1, "jeebjeebAttacked", "getGoldFromJeebHit");
// This sword is tied to "plinkplinkBoosted", unlike the other swords that name an event, which use
// "jeebjeebAttacked". The description agrees: it acts on a plinkplink hit.
const Unlockable_Item Unlockables::ITEM_SWORD_MEEPSYRR("sword", "meepsyrr", "Meepsyrr Sword", "elements_sword_meepsyrr", "elements_icon_weapon_sword_meepsyrr", "Wielder cancels a storm cloud\non plinkplink hit.", "bunntail", 1000, 0, "always", -1, "plinkplinkBoosted", "cancelStormCloud");
const Unlockable_Item Unlockables::ITEM_SWORD_MEOWSARR("sword", "meowsarr", "Meowsarr Sword", "elements_sword_meowsarr", "elements_icon_weapon_sword_meowsarr", "Wielder cancels a storm cloud\non plinkplink hit.", "purrpaw", 1000, 0, "always", -1, "plinkplinkBoosted", "cancelStormCloud");
const Unlockable_Item Unlockables::ITEM_SWORD_MASABUNNEH("sword", "masabunneh", "Masabunneh Sword", "elements_sword_masabunneh", "elements_icon_weapon_sword_masabunneh", "Wielder always lands jeebjeebs a critical hit.", "bunntail", 1000, 0, "always", -1, std::nullopt, "isCriticalHitter");
const Unlockable_Item Unlockables::ITEM_SWORD_CATANA("sword", "catana", "Catana Sword", "elements_sword_catana", "elements_icon_weapon_sword_catana", "Wielder always lands jeebjeebs a critical hit.", "purrpaw", 1000, 0, "always", -1, std::nullopt, "isCriticalHitter");
// Unlike the basic swords, the basic shields have a picture and an icon for each kind. The icon
// name leaves out "basic": it is "elements_icon_weapon_shield_bunntail", so it cannot be formed
// from the subtype "basicShield_bunntail".
const Unlockable_Item Unlockables::ITEM_SHIELD_BASIC_BUNNTAIL("shield", "basicShield_bunntail", "Basic Shield", "elements_shield_basic_bunntail", "elements_icon_weapon_shield_bunntail", "Protects anything but the feels.", "bunntail", 100, 0, "always", -1, "plinkplinkBoosted", "normalPlinkJump");
const Unlockable_Item Unlockables::ITEM_SHIELD_BASIC_PURRPAW("shield", "basicShield_purrpaw", "Basic Shield", "elements_shield_basic_purrpaw", "elements_icon_weapon_shield_purrpaw", "Protects anything but the feels.", "purrpaw", 100, 0, "always", -1, "plinkplinkBoosted", "normalPlinkJump");
const Unlockable_Item Unlockables::ITEM_SHIELD_WYBALLIN("shield", "wyballin", "Wyballin Shield", "elements_shield_wyballin", "elements_icon_weapon_shield_wyballin", "Wielder gives 1 gold for every plinkplink hit.", "bunntail", 5000, 0, "always", -1, "plinkplinkBoosted", "getGoldFromPlinkHit");
const Unlockable_Item Unlockables::ITEM_SHIELD_WYROLLIN("shield", "wyrollin", "Wyrollin Shield", "elements_shield_wyrollin", "elements_icon_weapon_shield_wyrollin", "Wielder gives 1 gold for every plinkplink hit.", "purrpaw", 5000, 0, "always", -1, "plinkplinkBoosted", "getGoldFromPlinkHit");
// This shield and its purrpaw partner share the action "isStraightHitter" although one throws
// right and the other left. The action name does not give the direction; in the record only the
// kind and the description tell them apart.
const Unlockable_Item Unlockables::ITEM_SHIELD_BUNNCKLER("shield", "bunnckler", "Bunnckler Shield", "elements_shield_bunnckler", "elements_icon_weapon_shield_bunnckler", "Wielder throws plinkplink straight right.", "bunntail", 1500, 0, "always", -1, std::nullopt, "isStraightHitter");
const Unlockable_Item Unlockables::ITEM_SHIELD_PURRMAV("shield", "purrmav", "Purrmav Shield", "elements_shield_purrmav", "elements_icon_weapon_shield_purrmav", "Wielder throws plinkplink straight left.", "purrpaw", 1500, 0, "always", -1, std::nullopt, "isStraightHitter");
// As with the straight throwers, the pair shares one action name and differs in direction, right
// for bunntail and left for purrpaw.
const Unlockable_Item Unlockables::ITEM_SHIELD_HOPPELGANGER("shield", "hoppelganger", "Hoppelganger Shield", "elements_shield_hoppelganger", "elements_icon_weapon_shield_hoppelganger", "Bounces all present plinkplinks right.", "bunntail", 1000, 0, "always", -1, "plinkplinkBoosted", "bounceAllPlinks");
const Unlockable_Item Unlockables::ITEM_SHIELD_PURRPLEXER("shield", "purrplexer", "Purrplexer Shield", "elements_shield_purrplexer", "elements_icon_weapon_shield_purrplexer", "Bounces all present plinkplinks left.", "purrpaw", 1000, 0, "always", -1, "plinkplinkBoosted", "bounceAllPlinks");
// In this pair the direction is part of the action name: "bounceRightBoundPlinks" here and
// "bounceLeftBoundPlinks" for the partner. It is the one weapon pair whose two actions differ.
const Unlockable_Item Unlockables::ITEM_SHIELD_HOPPER("shield", "hopper", "Hopper Shield", "elements_shield_hopper", "elements_icon_weapon_shield_hopper", "Bounces all present right-bound plinkplinks right.", "bunntail", 1000, 0, "always", -1, "plinkplinkBoosted", "bounceRightBoundPlinks");
const Unlockable_Item Unlockables::ITEM_SHIELD_POUNCER("shield", "pouncer", "Pouncer Shield", "elements_shield_pouncer", "elements_icon_weapon_shield_pouncer", "Bounces all present left-bound plinkplinks left.", "purrpaw", 1000, 0, "always", -1, "plinkplinkBoosted", "bounceLeftBoundPlinks");
// The action begins with a capital M, unlike the other action names. String comparison is
// case-sensitive, so whatever matches on it has to use exactly this spelling. The display name
// also has no "Shield" at its end.
const Unlockable_Item Unlockables::ITEM_SHIELD_ABUNNDANCE("shield", "abunndance", "Abunndance", "elements_shield_abunndance", "elements_icon_weapon_shield_abunndance", "5% chance to make gold appear everywhere upon plinkplink hit.", "bunntail", 3000, 0, "always", -1, "plinkplinkBoosted", "MakeGoldAppear");
const Unlockable_Item Unlockables::ITEM_SHIELD_CATALIST("shield", "catalist", "Catalist", "elements_shield_catalist", "elements_icon_weapon_shield_catalist", "5% chance to make gold appear everywhere upon plinkplink hit.", "purrpaw", 3000, 0, "always", -1, "plinkplinkBoosted", "MakeGoldAppear");
// Power-ups and handicaps belong to no kind, hence "NA". Their pictures are "elements_item_" plus
// a name and their icons "elements_icon_item_" plus the same name, whatever the item type. This
// item and the full repair share the action "repairBridge", so the action name alone does not tell
// 20% from 100%; the subtype does.
const Unlockable_Item Unlockables::ITEM_POWERUP_DRAWBRIDGE20("powerup", "drawbridge20", "+20% Drawbridge", "elements_item_drawbridge20", "elements_icon_item_drawbridge20", "Restores 20% of the drawbridge.", "NA", 100, -1, "instant", 0, std::nullopt, "repairBridge");
const Unlockable_Item Unlockables::ITEM_POWERUP_DRAWBRIDGE100("powerup", "drawbridge100", "Full Bridge", "elements_item_drawbridge100", "elements_icon_item_drawbridge100", "Restores 100% of the drawbridge.", "NA", 5000, -1, "instant", 0, std::nullopt, "repairBridge");
const Unlockable_Item Unlockables::ITEM_POWERUP_RETURNBUNNTAILS("powerup", "returnBunntails", "Return All Bunntails", "elements_item_returnBunntails", "elements_icon_item_returnBunntails", "Returns all missing bunntails.", "NA", 100, -1, "instant", 0, std::nullopt, "returnAllBunntails");
const Unlockable_Item Unlockables::ITEM_POWERUP_RETURNPURRPAWS("powerup", "returnPurrpaws", "Return All Purrpaws", "elements_item_returnPurrpaws", "elements_icon_item_returnPurrpaws", "Returns all missing purrpaws.", "NA", 100, -1, "instant", 0, std::nullopt, "returnAllPurrpaws");
// The pair "time", 10 is the limit from the description, 10 seconds. The 10 is also written into
// the subtype, the display name and the art names, so another duration means changing them all
// together or adding a new record.
const Unlockable_Item Unlockables::ITEM_POWERUP_GOLDENFEATHER10("powerup", "goldenFeather10", "10sec Plink Gold", "elements_item_goldenFeather10", "elements_icon_item_goldenFeather10", "Gives 1 gold for every hit plinkplink within 10 seconds.", "NA", 2000, -1, "time", 10, std::nullopt, "earnGoldOnPlinkHit");
// Here the limit counts events instead of seconds: "plinkplinkFell" with 2 matches the next 2
// fallen plinkplinks. The number's unit therefore depends on the string before it, and the two
// must be changed as a pair.
const Unlockable_Item Unlockables::ITEM_POWERUP_SAVEPLINK2("powerup", "savePlink2", "Plink Catch x2", "elements_item_savePlink2", "elements_icon_item_savePlink2", "Saves the next 2 fallen plinkplinks", "NA", 2000, -1, "plinkplinkFell", 2, std::nullopt, "saveAPlink");
// The subtype is "callJeebs" but the art says "callJeebjeebs", so the texture names must be read
// from the record and not built from the key.
const Unlockable_Item Unlockables::ITEM_HANDICAP_CALLJEEBS("handicap", "callJeebs", "Summon Jeebjeebs", "elements_item_callJeebjeebs", "elements_icon_item_callJeebjeebs", "Summons Jeebjeebs", "NA", 100, -1, "instant", 0, std::nullopt, "summonJeebjeebs");
const Unlockable_Item Unlockables::ITEM_HANDICAP_CALLSTORM("handicap", "callStorm", "Summon Storm", "elements_item_callStorm", "elements_icon_item_callStorm", "Summons the Storm", "NA", 100, -1, "instant", 0, std::nullopt, "summonStorm");
// Bonus levels have an icon but no texture, so code that draws an item must check for the missing
// value first. Their subtypes must not clash with those of weapons and power-ups: "drawbridge"
// stays distinct from "drawbridge20" because findItem compares whole strings.
const Unlockable_Item Unlockables::ITEM_BONUSLEVEL_DRAWBRIDGE("bonusLevel", "drawbridge", "Drawbridge Bonus Level", std::nullopt, "elements_icon_bonusLevel_shield_drawbridge", "NA", "NA", -1, -1, "always", -1, std::nullopt, "startBonusLevel_drawbridge");
const Unlockable_Item Unlockables::ITEM_BONUSLEVEL_JEEBJEEB("bonusLevel", "jeebjeeb", "Jeebjeebs Bonus Level", std::nullopt, "elements_icon_bonusLevel_shield_jeebjeeb", "NA", "NA", -1, -1, "always", -1, std::nullopt, "startBonusLevel_jeebjeeb");
// The subtype "bunntail" names the bonus level, not a knight kind; the kind slot holds "NA". As a
// result findItem("bunntail") returns this record.
const Unlockable_Item Unlockables::ITEM_BONUSLEVEL_BUNNTAIL("bonusLevel", "bunntail", "Bunntails Bonus Level", std::nullopt, "elements_icon_bonusLevel_shield_bunntail", "NA", "NA", -1, -1, "always", -1, std::nullopt, "startBonusLevel_bunntail");
const Unlockable_Item Unlockables::ITEM_BONUSLEVEL_PURRPAW("bonusLevel", "purrpaw", "Purrpaws Bonus Level", std::nullopt, "elements_icon_bonusLevel_shield_purrpaw", "NA", "NA", -1, -1, "always", -1, std::nullopt, "startBonusLevel_purrpaw");
// Three spellings meet here: the key is "warriorOfWuv", the icon ends in "warriorOfLove" and the
// action in "wow". None can be derived from another, so look-ups must use the key exactly as
// written.
const Unlockable_Item Unlockables::ITEM_BONUSLEVEL_WOW("bonusLevel", "warriorOfWuv", "Warrior of Wuv Bonus Level", std::nullopt, "elements_icon_bonusLevel_shield_warriorOfLove", "NA", "NA", -1, -1, "always", -1, std::nullopt, "startBonusLevel_wow");
const Unlockable_Item Unlockables::ITEM_BONUSLEVEL_BOSSJEEB("bonusLevel", "bossjeeb", "Boss Jeeb Bonus Level", std::nullopt, "elements_icon_bonusLevel_shield_bossjeeb", "NA", "NA", -1, -1, "always", -1, std::nullopt, "startBonusLevel_bossjeeb");
// The jeebomb and the item chest use one picture as both texture and icon, and both have the
// subtype "basic". That shared subtype is why findItem leaves them out; reach them through their
// constants or through items().
const Unlockable_Item Unlockables::JEEBOMB_BASIC("jeebomb", "basic", "jeebomb", "elements_jeebomb", "elements_jeebomb", "NA", "NA", -1, -1, "NA", -1, std::nullopt, "NA");
const Unlockable_Item Unlockables::ITEMCHEST("itemChest", "basic", "item chest", "elements_itemChest_normal", "elements_itemChest_normal", "NA", "NA", -1, -1, "NA", -1, std::nullopt, "NA");
// clang-format on

const std::vector<const Unlockable_Character*>& Unlockables::characters() {
  // The list is built once, on the first call, and holds addresses of the constants, not copies.
  // It is kept by hand: a new character must be added here as well as defined above, otherwise
  // findCharacter never sees it. The order is 6 plinkplinks, the jeebjeeb, 14 bunntails and 14
  // purrpaws.
  static const std::vector<const Unlockable_Character*> all = {
      &Unlockables::PLINKPLINK_RED,    &Unlockables::PLINKPLINK_BLUE,
      &Unlockables::PLINKPLINK_YELLOW, &Unlockables::PLINKPLINK_PINK,
      &Unlockables::PLINKPLINK_BLACK,  &Unlockables::PLINKPLINK_GREEN,
      &Unlockables::JEEBJEEB_BASIC,    &Unlockables::BUNNTAIL_GUBBY,
      &Unlockables::BUNNTAIL_BEANS,    &Unlockables::BUNNTAIL_ALMONDS,
      &Unlockables::BUNNTAIL_BELLA,    &Unlockables::BUNNTAIL_POOFS,
      &Unlockables::BUNNTAIL_ZOHBEL,   &Unlockables::BUNNTAIL_TELUSE,
      &Unlockables::BUNNTAIL_RUCA,     &Unlockables::BUNNTAIL_MORGANNE,
      &Unlockables::BUNNTAIL_ETERNA,   &Unlockables::BUNNTAIL_DAFUZZ,
      &Unlockables::BUNNTAIL_BUSBOC,   &Unlockables::BUNNTAIL_BRUNNY,
      &Unlockables::BUNNTAIL_AGALEF,   &Unlockables::PURRPAW_QUILLON,
      &Unlockables::PURRPAW_CASHEW,    &Unlockables::PURRPAW_ROSE,
      &Unlockables::PURRPAW_CARMELA,   &Unlockables::PURRPAW_NEO,
      &Unlockables::PURRPAW_SOPHIA,    &Unlockables::PURRPAW_PEWPEW,
      &Unlockables::PURRPAW_PEACAN,    &Unlockables::PURRPAW_PAULA,
      &Unlockables::PURRPAW_MEOWSER,   &Unlockables::PURRPAW_JACK,
      &Unlockables::PURRPAW_IERES,     &Unlockables::PURRPAW_FEORA,
      &Unlockables::PURRPAW_AGATHA};
  // The reference stays valid after the call because the list is static, and callers cannot alter
  // it.
  return all;
}

// Lists the skins for findSkin and for callers that walk the whole set, built in the same way as
// characters().
const std::vector<const Unlockable_Skin*>& Unlockables::skins() {
  // Bunntails come first, then purrpaws, 14 each. A skin left out here can still be worn by a
  // knight, since knight() takes the constant directly, but findSkin would return null for its
  // name.
  static const std::vector<const Unlockable_Skin*> all = {
      &Unlockables::SKIN_BUNNTAIL_GUBBY,    &Unlockables::SKIN_BUNNTAIL_BEANS,
      &Unlockables::SKIN_BUNNTAIL_ALMONDS,  &Unlockables::SKIN_BUNNTAIL_BELLA,
      &Unlockables::SKIN_BUNNTAIL_POOFS,    &Unlockables::SKIN_BUNNTAIL_ZOHBEL,
      &Unlockables::SKIN_BUNNTAIL_TELUSE,   &Unlockables::SKIN_BUNNTAIL_RUCA,
      &Unlockables::SKIN_BUNNTAIL_MORGANNE, &Unlockables::SKIN_BUNNTAIL_ETERNA,
      &Unlockables::SKIN_BUNNTAIL_DAFUZZ,   &Unlockables::SKIN_BUNNTAIL_BUSBOC,
      &Unlockables::SKIN_BUNNTAIL_BRUNNY,   &Unlockables::SKIN_BUNNTAIL_AGALEF,
      &Unlockables::SKIN_PURRPAW_QUILLON,   &Unlockables::SKIN_PURRPAW_CASHEW,
      &Unlockables::SKIN_PURRPAW_ROSE,      &Unlockables::SKIN_PURRPAW_CARMELA,
      &Unlockables::SKIN_PURRPAW_NEO,       &Unlockables::SKIN_PURRPAW_SOPHIA,
      &Unlockables::SKIN_PURRPAW_PEWPEW,    &Unlockables::SKIN_PURRPAW_PEACAN,
      &Unlockables::SKIN_PURRPAW_PAULA,     &Unlockables::SKIN_PURRPAW_MEOWSER,
      &Unlockables::SKIN_PURRPAW_JACK,      &Unlockables::SKIN_PURRPAW_IERES,
      &Unlockables::SKIN_PURRPAW_FEORA,     &Unlockables::SKIN_PURRPAW_AGATHA};
  return all;
}

// Lists all items, including the two game elements that findItem refuses, so a caller walking this
// list must expect two records with the subtype "basic".
const std::vector<const Unlockable_Item*>& Unlockables::items() {
  // The order is 12 swords, 12 shields, 8 power-ups and handicaps, 6 bonus levels and 2 game
  // elements, 40 in all. The first 32 are the goods in the number the store uses; findItem can
  // return the first 38.
  static const std::vector<const Unlockable_Item*> all = {
      &Unlockables::ITEM_SWORD_BASIC_BUNNTAIL,
      &Unlockables::ITEM_SWORD_BASIC_PURRPAW,
      &Unlockables::ITEM_SWORD_BUNNSTARD,
      &Unlockables::ITEM_SWORD_EXCALIPURR,
      &Unlockables::ITEM_SWORD_FAUXFURR,
      &Unlockables::ITEM_SWORD_WHISKTAKER,
      &Unlockables::ITEM_SWORD_MUNNY,
      &Unlockables::ITEM_SWORD_CATTCHING,
      &Unlockables::ITEM_SWORD_MEEPSYRR,
      &Unlockables::ITEM_SWORD_MEOWSARR,
      &Unlockables::ITEM_SWORD_MASABUNNEH,
      &Unlockables::ITEM_SWORD_CATANA,
      &Unlockables::ITEM_SHIELD_BASIC_BUNNTAIL,
      &Unlockables::ITEM_SHIELD_BASIC_PURRPAW,
      &Unlockables::ITEM_SHIELD_WYBALLIN,
      &Unlockables::ITEM_SHIELD_WYROLLIN,
      &Unlockables::ITEM_SHIELD_BUNNCKLER,
      &Unlockables::ITEM_SHIELD_PURRMAV,
      &Unlockables::ITEM_SHIELD_HOPPELGANGER,
      &Unlockables::ITEM_SHIELD_PURRPLEXER,
      &Unlockables::ITEM_SHIELD_HOPPER,
      &Unlockables::ITEM_SHIELD_POUNCER,
      &Unlockables::ITEM_SHIELD_ABUNNDANCE,
      &Unlockables::ITEM_SHIELD_CATALIST,
      &Unlockables::ITEM_POWERUP_DRAWBRIDGE20,
      &Unlockables::ITEM_POWERUP_DRAWBRIDGE100,
      &Unlockables::ITEM_POWERUP_RETURNBUNNTAILS,
      &Unlockables::ITEM_POWERUP_RETURNPURRPAWS,
      &Unlockables::ITEM_POWERUP_GOLDENFEATHER10,
      &Unlockables::ITEM_POWERUP_SAVEPLINK2,
      &Unlockables::ITEM_HANDICAP_CALLJEEBS,
      &Unlockables::ITEM_HANDICAP_CALLSTORM,
      &Unlockables::ITEM_BONUSLEVEL_DRAWBRIDGE,
      &Unlockables::ITEM_BONUSLEVEL_JEEBJEEB,
      &Unlockables::ITEM_BONUSLEVEL_BUNNTAIL,
      &Unlockables::ITEM_BONUSLEVEL_PURRPAW,
      &Unlockables::ITEM_BONUSLEVEL_WOW,
      &Unlockables::ITEM_BONUSLEVEL_BOSSJEEB,
      &Unlockables::JEEBOMB_BASIC,
      &Unlockables::ITEMCHEST};
  return all;
}

// Searches the list from the front and returns the address of the catalogue constant itself. The
// caller must not delete it, and it does not depend on the lifetime of the strings passed in.
const Unlockable_Character* Unlockables::findCharacter(std::string_view charType,
                                                       std::string_view charSubType) {
  // Both parts must match exactly, including case. "purrpaw" with "quillon" succeeds at the 22nd
  // entry, after 7 non-knights and 14 bunntails; "purrpaw" with "gubby" runs through the whole
  // list and fails, because gubby is a bunntail.
  for (const Unlockable_Character* c : characters())
    if (c->charType() == charType && c->charSubType() == charSubType) return c;
  // An unknown pair is an ordinary result, not an error, so callers must test the pointer before
  // using it.
  return nullptr;
}

// The skin name alone is the key, so the caller need not know the kind and can read it from the
// result's charType().
const Unlockable_Skin* Unlockables::findSkin(std::string_view skinName) {
  // The first match wins. "quillon" is found at the 15th entry, right after the 14 bunntails; a
  // second skin with a name already in use would never be returned.
  for (const Unlockable_Skin* s : skins())
    if (s->skinName() == skinName) return s;
  return nullptr;
}

// Finds an item by subtype without asking for its type, which works only while subtypes are unique
// among swords, shields, power-ups, handicaps and bonus levels.
const Unlockable_Item* Unlockables::findItem(std::string_view itemSubType) {
  // The game elements are skipped by address, which works because items() stores pointers to these
  // very constants. Without the two checks, "basic" would return the jeebomb and the item chest
  // could never be reached; with them, "basic" gives null.
  for (const Unlockable_Item* i : items())
    if (i != &JEEBOMB_BASIC && i != &ITEMCHEST && i->itemSubType() == itemSubType) return i;
  // Reached for an unknown subtype and also for "NA", the value that characters without weapons
  // hold in their weapon slots.
  return nullptr;
}
