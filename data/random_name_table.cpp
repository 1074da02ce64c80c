/*
 * Holds two fixed lists of display names and draws one at random from the list that suits the
 * current language. GetRandomName asks the text table for the language, lets NamesOf choose the
 * list and uses the engine's generator for the index. Nothing is remembered between draws, so two
 * roles can receive the same name.
 */
#include "data/random_name_table.h"

#include "engine/core/engine.h"
#include "foundation/text/language.h"
#include "foundation/text/text_table.h"

namespace hw {
namespace {

// Written as UTF-8 bytes, so the stored text does not depend on the encoding in which the compiler
// reads the source. With a single entry, every draw in Chinese gives this name.
constexpr std::string_view kChineseNames[] = {"\xE7\xA9\xBA"};  // 空, "empty"

// Distinct handles of 4 to 34 letters, digits, '_', '.', '-' and blanks.
constexpr std::string_view kLatinNames[] = {
    "averagestudent", "BadKarma", "cute.as.ducks", "hanging_with_my_gnomies", "splash", "Play With Kids",
    "sleepy_panda", "NoodleKnight", "mossy.stone", "Captain Crumbs", "toast_and_jam", "QuietThunder", "lazy.llama",
    "BananaBandit", "frostbite", "SirLaughsALot", "potato.salad", "WaffleWizard", "the_last_cookie", "cloud9dreamer",
    "RustyBucket", "ninja-in-socks", "Grumpy Goose", "CoffeeBeforeQuests", "snack.attack", "PixelPirate",
    "tiny_tornado", "MarshmallowMayhem", "honey.badger.42", "LeftSockLost", "zigzag", "OwlsAtMidnight",
    "spicy-noodles", "Dust Bunny", "CheeseWheelChamp", "no_chill_bill", "bubble.tea.time", "HeadshotHenry",
    "lemon-drop", "ForgotMyPassword", "happy_hippo", "TurboTurtle", "not.a.robot", "SoupOfTheDay", "wobbly_jelly",
    "CrispyBacon", "pancake-stack", "Mister Whiskers", "JustPassingBy", "sunny_side_up", "CarrotCake99",
    "meow.meow.boom", "GhostInTheHallway", "yolo_yoghurt", "SneakySquirrel", "pizza.for.breakfast", "LoudLibrarian",
    "stormchaser", "Dancing Walrus", "KettleCorn", "trust_me_im_lost", "MapleSyrupKing", "fuzzy-slippers",
    "IronGrandma", "lucky.clover", "sock_puppet_army", "BraveToaster", "the.quiet.one", "DoughnutDuke",
    "nap_champion", "Feral Kitten", "ChocolateMilk", "oops_wrong_button", "TacoTuesday", "just.vibing",
    "WanderingWillow", "gravy_train", "Broccoli Boss", "salty-pretzel", "PenguinParade", "lost_in_the_lobby",
    "HotSauceHero", "cinnamon.roll", "ThunderPants", "mellow_yellow", "SeriouslySilly", "kiwi-kid", "Bumblebee Buzz",
    "NoScopeNancy", "ramen_ranger", "ticklemonster", "PuddleJumper", "grape.escape", "CouchCommander", "mustard_mike",
    "Sparkle Muffin", "FrostyFox", "dizzy.dolphin", "BeanieBaron", "quack_attack", "SnoozeButton", "jelly-bean-queen",
    "HungryHamster", "the_floor_is_lava", "Cosmic Cupcake", "MidnightSnacker", "peanut.butter.pal", "BrickByBrick",
    "sushi_samurai", "Rainy Day Ray", "GiggleFritz", "tumbleweed", "noodle.arms", "PopcornPanic", "wiggle_worm",
    "Sir Reginald Fluff", "CaramelCrunch", "kitchen-ninja", "BouncyCastle", "blue.berry.muffin", "OldManWinter",
    "crumbly_cookie", "Shy Dragon", "TinFoilHat", "pineapple_pizza_fan", "HappyCamper", "firefly.lantern",
    "MuddyBoots", "zero_to_hero", "StealthyStapler", "marshmallow.moon", "ButterFingers", "SpaghettiWestern",
    "Rubber Duckling", "pocket-rocket", "WindyWillow", "cocoa_bean", "DoubleDecker", "sassy.squid", "TrashPandaTed",
    "cheddar_chewer", "Dragon Nap", "PaperPlanePilot", "marble.madness", "FluffyNinja", "second_breakfast",
    "velvet-thunder", "Lil Pumpkin", "NachoAverageGamer", "sprinkles.everywhere", "GrizzlyHug", "fishsticks_forever",
    "LoopyLoo", "caffeine.overload", "Knight of Naps", "TheSnackPack", "jumping_jackrabbit", "cranky_crab",
    "Wombat Warrior", "BiscuitBrigade", "shadow.puppet", "beep_boop_bot", "GoldenGoose", "muffin-top-mel",
    "Polar Pajamas", "ClumsyComet", "sandwich.artist", "WildWaffles", "tumble_dryer", "Snickerdoodle", "RiverOtter",
    "humble-bumble", "Glitter Goblin", "CrunchTimeCarl", "pine.cone.pete", "ZestyZebra", "ketchup_katie",
    "Disco Llama", "PancakePirate", "snow.angel", "Frog Prince", "HiccupHero", "burrito_bandit", "MoodyMoose",
    "star-gazer-9", "Sleepy Hollow Sam", "MacaroniMaster", "violet.velvet", "TeaKettleTim", "waffle_iron",
    "Jumbo Shrimp", "CactusHugger", "BoomerangBob", "lollipop_lola", "Noodle Doodle", "GummyGrizzly", "sugar-rush",
    "HamsterWheel", "pudding.cup", "SirSnacksALot", "pebble_pusher", "Ice Cream Truck", "BackpackBrad",
    "turnip.twister", "DonutWorryBeHappy", "socks_and_sandals", "ToothpasteTom", "pillow-fort", "FizzyPop",
    "onion.rings", "baguette_boy", "Tea Time Tilly", "GrumbleBee", "gnome.sweet.gnome", "PotatoCannon",
    "cheese_please", "SquishyFrog", "nugget-nation", "BlizzardBeard", "avocado.toast", "ChillPill", "dumpling_daddy",
    "Sleepwalker", "CrumpetCaptain", "wasabi.warrior", "Tangled Yarn", "PoppinJay", "fudge_ninja", "WhistlingWind",
    "applesauce", "Bonkers Bob", "LettuceLeaf", "pickled.onion", "CrumbleKnight", "swamp_wiggle", "Quiet Quokka",
    "SaltAndVinegar", "comet_tail_23", "TheGreatPlunger", "hedgehog.hugs", "SleepyCrocodile", "buttered_toast",
    "Captain Pudding", "SconeZone", "tangerine.twist", "OatmealOracle", "midnight_muffin", "Lazy Sunday Lou",
    "PaperCutPaul", "fern.forest",
};
// Adding or removing a name means changing this number too. It also catches a forgotten comma: the
// compiler would join the two neighbouring literals into one long name, leaving 249 entries, and
// the build would stop here. Duplicates are not noticed.
static_assert(std::size(kLatinNames) == 250);

}  // namespace

// The span points into an array that lives as long as the program, so callers may keep it.
std::span<const std::string_view> RandomNameTable::ChineseNames() { return kChineseNames; }
std::span<const std::string_view> RandomNameTable::LatinNames() { return kLatinNames; }

// Takes the language as a plain integer and compares it as one, so a value that matches no
// declared language needs no check of its own and falls through to the Latin list.
std::span<const std::string_view> RandomNameTable::NamesOf(int languageValue) {
  return languageValue == static_cast<int>(Language::Chinese) ? ChineseNames() : LatinNames();
}

// The view refers to a string literal and stays valid after the call; no copy is needed to keep
// it.
std::string_view RandomNameTable::GetRandomName() {
  // The language is read at each draw, so a change of language affects later names but not those
  // already handed out.
  const std::span<const std::string_view> names = NamesOf(TextTable::CurrentLanguage());
  // The index is used unchecked, so this relies on Range staying below its upper bound: 0 to 249
  // for the Latin list, and only 0 for the Chinese one. It also relies on neither list being
  // empty, since there would then be no valid index.
  const int i = eng::GetEngine().random().Range(0, static_cast<int>(names.size()));
  return names[static_cast<std::size_t>(i)];
}

}  // namespace hw
