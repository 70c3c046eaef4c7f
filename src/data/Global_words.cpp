/*
 * Holds the catalogue of on-screen wording and answers look-ups in it. The Fill functions each
 * write one group of texts through W into the shared map Global::langWords, and ResetWords empties
 * that map and runs them all, first during static initialization. GetWord picks the English or
 * Chinese text by Global::lang, GetWordEn ignores the language, and GetWordSN finds a short name
 * by trying a key with "_s" added. Many entries are pieces of a sentence, so a font run opened in
 * one text may be closed in another.
 */
#include <string>
#include <unordered_map>

#include "core/TextGlyph.h"
#include "data/Global.h"

// Must stay above kWordsFilled: objects in one source file are initialized from top to bottom, and
// that initializer already calls ResetWords, which writes into this map.
std::unordered_map<std::string, LangWord> Global::langWords;

namespace {

// Stores both languages under one key. Assignment through operator[] means a key written twice
// keeps the later pair. Both optionals of the record end up holding a value, so an entry given as
// "" is a present, empty text and GetWord returns "" for it, not nullopt.
void W(const std::string& key, const std::string& en, const std::string& b5) {
  Global::langWords[key] = LangWord{en, b5};
}

// A std::string, so that a literal can be joined to it with +. Like langWords it has to be
// initialized before kWordsFilled, because the fill functions read it while that initializer runs.
const std::string kRise = TextGlyph::C_rise;

// Display names by character id. In the first block the Chinese text carries the Latin name as
// well, so GetWord("lucas") gives "Lucas 龍介" under "b5", while GetWordSN("lucas") finds no
// "lucas_s" and gives plain "Lucas" in both languages.
void FillNames() {
  W("lucas", "Lucas", "Lucas 龍介");
  W("drew", "Drew", "Drew 褚英");
  W("shawn", "Shawn", "Shawn 承影");
  W("jenny", "Jenny", "Jenny 解玲");
  W("gordon", "Gordon", "Gordon 戈登");
  W("giggs", "Giggs", "Giggs 杰斯");
  W("titto", "Titto", "Titto 滔滔");
  W("leo", "Leo", "Leo 龍奧");
  W("iczzy", "Iczzy", "Iczzy 冰森");
  W("yaga", "Yaga", "Yaga 八神");
  W("taylor", "Taylor", "Taylor 泰來");
  W("legge", "Legge", "Legge 萊格");
  W("eason", "Eason", "Eason 刃遜");
  W("eason0", "Swordsman Eason", "Eason 劍客刃遜");
  // The short form that GetWordSN finds for "eason0". Without this entry it would fall back to the
  // full English title "Swordsman Eason".
  W("eason0_s", "Eason", "Eason 劍客刃遜");
  W("sinan", "Sinan", "Sinan 善男");
  W("heater", "Heater", "Heater 赤木");
  W("raye", "Raye", "Raye 雷殷");
  W("jason", "Jason", "Jason 結成");
  W("livermore", "Livermore", "Livermore 利佛魔");
  W("saws", "Saws", "Saws 索思");
  W("azrael", "Azrael", "Azrael 亞薩雷爾");
  W("vivian", "Vivian", "Vivian 小櫻");

  // Ids that start with "z_" take a separate path in GetWordSN: it hands them to GetWord, so
  // "z_archer01" reads "Archer" or "弓兵" by language. A new id without that prefix would get its
  // English name there.
  W("z_infantry01", "Infantry", "步兵");
  W("z_archer01", "Archer", "弓兵");
  W("z_cavalry01", "Cavalry", "騎兵");
  W("z_villager01", "Villager", "村民");
  W("z_bandit01", "Bandit", "盜賊");
  W("z_dagger01", "Daggerman", "飛刀手");
  W("z_sickle01", "Sickleman", "鐮刀手");
  W("z_woman01", "Woman", "婦人");
  W("z_wrestler", "Wrestler", "力士");
  W("z_sorcerer01", "Sorcerer", "術士");
  W("z_swordsman01", "Swordsman", "劍士");
  W("z_axeman", "Axeman", "斧頭兵");
  W("z_iceman", "Ice Guard", "冰之傀儡");
  W("z_skull", "Ghost", "地獄亡靈");
  // From here on the ids lack the "z_" prefix, so GetWordSN answers in English for them even when
  // the language is "b5": "kids" gives "Kid".
  W("lucas2", "Super Lucas", "超級龍介");
  W("kids", "Kid", "小孩");
  W("horse_monster", "Monster", "魔獸");
  W("horse_triceratops", "Triceratops", "三角魔獸");
  W("sherwood", "Sherwood", "Sherwood 細榮");
  W("chris", "Chris", "Chris 小春");
  W("prison_guard", "Guardian", "監獄守衞");
  W("moore_general", "Moore General", "摩爾族將令");
  // Two-line variants for these long names: the Chinese text breaks between the Latin and the
  // Chinese name, while the English one stays on a single line.
  W("azrael_d", "Azrael", "Azrael\n亞薩雷爾");
  W("livermore_d", "Livermore", "Livermore\n利佛魔");
}

// Longer texts under the character id plus "_desc". Each id of the first block in FillNames has
// one, "eason0" included; the soldiers and other figures of the second block have none, so a
// look-up such as "z_archer01_desc" gives nullopt. The English pieces are adjacent literals that
// the compiler joins without a separator, so the space at the end of a piece is what keeps two
// words apart.
void FillDescriptions() {
  W("lucas_desc",
    "A young swordsman from the river villages who fights with quick, straight cuts.  He learned the blade "
    "beside Leo and looks after Drew and Shawn like brothers.",
    "來自河畔村落的年輕劍士，以迅捷直接的斬擊作戰。他與龍奧一同習劍，視褚英和承影如兄弟。");
  W("drew_desc",
    "A sturdy brawler who would rather take a hit than step back.  He grew up with Shawn in Lucas's village and "
    "follows Lucas into every fight.",
    "體格結實的拳手，寧願硬接一擊也不後退。他與承影在龍介的村落長大，每場戰鬥都跟隨龍介。");
  W("shawn_desc",
    "A sharp-eyed archer who keeps enemies at the end of his arrows.  He looses a shot that splits the air, "
    "rains arrows down from the sky and fires them in quick volleys.  Drew's oldest friend, he trusts Lucas "
    "to lead and Yaga to teach.",
    "目光銳利的弓手，總把敵人擋在箭矢之外。他能射出破空一箭、降下漫天箭雨，也能連珠齊發。他是褚英最老的朋友，信賴龍介的帶領和八神的教導。");
  W("jenny_desc",
    "A wandering fighter who calls up the wind, with a sharp eye and a sharper tongue.  She drills through a "
    "guard with a spinning gale, wraps herself in a whirlwind shield and rushes in behind a blade of wind.  "
    "Yaga took her in when she had nowhere else to go.",
    "浪跡四方的御風者，眼光銳利，言辭更利。她以烈風鑽穿透防禦，以旋風盾護身，再乘著風刃衝入敵陣。八神在她無處可去時收留了她。");
  W("jason_desc",
    "A mercenary of the forest roads who sells his knives to the highest bidder.  He throws daggers by the "
    "handful and a boomerang that always finds its way back to his hand.  He owes loyalty to no one.",
    "在森林道上出沒的傭兵，把飛刀賣給出價最高的人。他一出手便是數把飛刀，擲出的回力鏢總會飛回手中。他不效忠任何人。");
  W("gordon_desc",
    "A veteran captain of the border garrison who holds the Stone Pass with a heavy blade.  His blows come "
    "down like thunder and shake the ground.  Slow to anger, he is hard to move once he has planted his feet.",
    "邊境守軍的老練隊長，手持重刃鎮守石關。他的攻擊如雷霆落下，震撼大地。他不輕易動怒，一旦站穩便難以撼動。");
  W("taylor_desc",
    "A scholar of light who turned his studies into magic for battle.  His lasers cut through crowds of "
    "soldiers and his shadow clone fights at his side.  He raises shields of energy and heals wounds.  Yaga "
    "is the only master he admits to.",
    "鑽研光之魔法的學者，把學問化作戰鬥的法術。他的烈光炮能掃蕩成群的士兵，分身與他並肩作戰。他能張開防護罩，也能治療傷勢。八神是他唯一承認的師父。");
  W("legge_desc",
    "A knight of the Brisquels, the order that guards the temple.  He fights with a long whip that strikes "
    "like a snake and whirls up a storm, and he keeps an unbending code.  He counts Vivian and Eason as his "
    "sworn companions.",
    "守護神殿的聖殿武士。他揮舞長鞭，出擊如靈蛇，舞動時飛沙四起，並恪守不屈的信條。他視小櫻和刃遜為結義夥伴。");
  W("eason_desc",
    "The finest swordsman the Brisquels ever trained, who laid down his blade to walk his own road with bare "
    "fists.  He fires blasts of energy, rises with a dragon uppercut and buries foes under a hundred blows.  "
    "Vivian, Legge and Leo still wait for him to come home.",
    "聖殿武士中最出色的劍客，如今放下長劍，赤手空拳走上自己的路。他能發出氣功波，以昇龍霸騰空而起，再以百烈拳把敵人淹沒。小櫻、萊格和龍奧仍在等他歸來。");
  W("yaga_desc",
    "An old master of the mountain school whose pupils are found in every army.  His long glaive stabs and "
    "cleaves faster than the eye can follow.  Many heroes owe him their first lesson.",
    "山中武館的老宗師，門下弟子遍佈各軍。他的長柄大刀突刺劈斬，快得令人目不暇給。許多英雄的第一課都是他教的。");
  W("leo_desc",
    "Lucas's elder cousin and a born leader, who learned the sword beside him and fights in the same style.  "
    "His blade cuts through the air, rushes in and stabs down from above.  He keeps the river villages "
    "together and keeps an eye on Eason for the Brisquels.",
    "龍介的表兄，天生的領袖，與龍介一同習劍，劍路也如出一轍。他的劍能凌空飛斬、疾衝突進，也能從天而降直刺而下。他維繫著河畔各村，也替聖殿武士留意刃遜的動向。");
  W("giggs_desc",
    "A bandit chief of the old roads who swings a heavy cudgel, fights dirty and laughs while doing it.  He "
    "knows every shortcut and every ambush spot between the villages.",
    "舊道上的盜賊頭目，揮舞沉重的棍棒，出手狡猾，邊打邊笑。村落之間的每條捷徑和伏擊點他都瞭如指掌。");
  W("titto_desc",
    "A cheerful giant from the hill tribes who swings whatever he can lift and throws himself at foes like a "
    "cannonball.  He follows Sinan everywhere and fights hardest when she is in danger.",
    "來自山地部族的開朗巨漢，抓到什麼就揮什麼，還會把自己當作炮彈撞向敵人。他處處跟隨善男，她遇險時他打得最拼命。");
  W("sinan_desc",
    "A sorceress of the hill tribes who learned her curses when her village burned.  She sends bats to drain "
    "the blood of her foes, binds them in a hexagram and blasts them with light from the ground.  Titto "
    "guards her back.",
    "山地部族的女術士，在村落被焚後學會了咒術。她召喚蝙蝠吸取敵人的鮮血，以芒星咒束縛他們，再以璃光從地面轟擊。滔滔則守在她身後。");
  W("iczzy_desc",
    "The coldest of the three northern sworn brothers, who turns the air to ice around him.  Heater and Raye are "
    "the only ones he will fight beside.",
    "北方三結義中最冷漠的一人，能令周遭空氣結冰。他只願與赤木和雷殷並肩作戰。");
  W("heater_desc",
    "A fiery brawler of the north whose fists burn what they strike.  He sets off explosions around him and "
    "hurls blasts of fire, and now roams the Sands of Ember.  He and his sworn brothers Iczzy and Raye were "
    "never beaten as a trio.",
    "北方的火焰拳手，拳頭所擊之處盡成焦土。他能在周身引發大爆炸，擲出火焰炮，如今浪跡於餘燼沙海。他與結義兄弟冰森和雷殷三人聯手從未敗過。");
  W("raye_desc",
    "The youngest of the three northern sworn brothers, who strikes like lightning.  He is reckless, and Iczzy "
    "and Heater spend half of every battle covering him.",
    "北方三結義中最年輕的一人，出手如雷電。他行事魯莽，冰森和赤木每場戰鬥都得花一半心力掩護他。");
  W("vivian_desc",
    "A young swordswoman raised among the Brisquels.  She is light on her feet and heals her allies between "
    "strikes.  She still hopes Eason will return to the temple.",
    "在聖殿武士中長大的年輕女劍士。她步法輕盈，能在攻擊之間治療同伴。她仍盼望刃遜重返神殿。");
  W("livermore_desc",
    "A warlord of the Moore tribe who rides a horned beast into battle.  His chasing blasts and demonic "
    "beams break whole armies, and his whirlwind kick clears any who come close.  He trusts no one and needs "
    "no one.",
    "摩爾族的軍閥，騎著角獸衝入戰場。他的追蹤波和魔光殺炮能擊潰整支軍隊，旋風腿則掃倒任何近身之人。他不信任任何人，也不需要任何人。");
  // Kept apart from "eason_desc", since "eason" and "eason0" are separate ids with their own names
  // and texts.
  W("eason0_desc",
    "Eason as he was in his years with the Brisquels: a swordsman still learning his craft.  He fights beside "
    "Vivian and Legge and looks to Leo and Yaga for guidance.",
    "仍在聖殿武士中修行時的刃遜，一位尚在磨練劍術的劍客。他與小櫻和萊格並肩作戰，並向龍奧和八神求教。");
  W("saws_desc",
    "A silent hunter from the desert who fights with a great war hammer.  He slams it down with savage force "
    "and spins through crowds like a whirlwind, leaving no one standing.",
    "來自沙漠的沉默獵人，手持巨大的戰鎚作戰。他以千鈞之力猛砸而下，又如旋風般在敵陣中旋轉，所過之處無人站立。");
  W("azrael_desc",
    "A fallen guardian from beyond the desert whose demonic fire burns friend and foe alike.  His last "
    "weapon is a cannon of demonic light that few have seen and lived to tell of.  His strength is far "
    "beyond that of any mortal hero.",
    "來自沙漠彼方的墮落守護者，其魔焰敵友俱焚。他最後的殺著是魔殛終結炮，見過而能生還者寥寥無幾。他的力量遠超任何凡人英雄。");
}

// Card texts are keyed by card number, 0 to 19. Row n of both tables belongs to the same card, so
// rows must be added, removed or moved in step: row 9 gives "card_9" = "Herb" and "card_desc_9_s"
// = the 35% HP text.
void FillCards() {
  // The bound 20 appears in both tables and in the loop. Raising it without adding a row leaves
  // null pointers here, and a std::string cannot be built from a null pointer.
  const char* names[20][2] = {
      {"Anger", "強攻"},         {"Enrage", "怒擊"},        {"Endurance", "堅守"},     {"Iron Skin", "鐵壁"},
      {"Revenge", "復仇"},       {"Brotherhood", "友情"},   {"Misdirection", "虛實"},  {"Will to survive", "求存"},
      {"Evasion", "隱伏"},       {"Herb", "藥草"},          {"Milk", "牛奶"},          {"Charger", "充電"},
      {"Energetic", "爆氣"},     {"Immortal", "神人"},      {"Well-trained", "精兵"},  {"Fortress", "堅城"},
      {"Bloodthirsty", "噬血"},  {"Dizziness", "幻術"},     {"Wealthy", "富翁"},       {"Steal", "掠奪"},
  };
  // Only the wording lives here. For the cards that change attack or defense the factors are set
  // in objstats::SetStrDef, for instance 1.4 for card_1 and 1.25 for card_5, so a change to a
  // percentage has to be made in both places.
  const std::string effects[20][2] = {
      {"Attack" + kRise + "20%", "攻擊" + kRise + "20%"},
      {"Attack" + kRise + "40%", "攻擊" + kRise + "40%"},
      {"Defense" + kRise + "20%", "防禦" + kRise + "20%"},
      {"Defense" + kRise + "40%", "防禦" + kRise + "40%"},
      {"Heroes' HP" + kRise + "25% / MP 100% for 20s", "我方全英雄 HP" + kRise + "25% 及 MP全滿20秒"},
      {"Heroes' Attack/Defense " + kRise + "25%", "我方全英雄 攻擊及防禦" + kRise + "25%"},
      {"Invincible for 30s", "無敵 30秒"},
      {"MP 100% for 40s", "MP全滿40秒"},
      {"Invincible for 30s", "無敵 30秒"},
      {"HP" + kRise + "35%", "HP" + kRise + "35%"},
      {"HP" + kRise + "100%", "HP" + kRise + "100%"},
      {"MP 2x recovery", "MP 回復速度 2x"},
      {"MP 10x recovery", "MP 回復速度 10x"},
      {"Your hero has 24 lives", "現家英雄擁有24次生命"},
      {"Army's Attack/Defense" + kRise + "30%", "玩家軍隊攻擊/防禦" + kRise + "30%"},
      {"Your castle has 3x HP", "玩家城堡 3x HP"},
      {"can gain HP by attack", "攻擊可獲 HP"},
      {"Enemy army gets dizzy", "敵軍陷入暈眩"},
      {"You get $120", "我軍獲得$120"},
      {"Steal $20 by killing hero when you have less $", "當金錢比敵方少，殺死敵方英雄可盗取$20"},
  };
  for (int n = 0; n < 20; ++n) {
    // The number is written without padding, and readers must build the key the same way, as
    // objstats::CardLine does with std::to_string.
    W("card_" + std::to_string(n), names[n][0], names[n][1]);
    W("card_desc_" + std::to_string(n) + "_s", effects[n][0], effects[n][1]);
  }
  // Takes the place of "card_desc_12_s" when the hero is shawn or sinan; SetStrDef switches to
  // this key because those two get a timed effect instead of unlimited mana.
  W("card_12_shawn_sinan", "MP 100% for 120s", " MP全滿120秒");
  // This text and the next two begin by closing the bracket and the font run that "fontcard"
  // opens, so they only make sense after that text and a card name.
  W("card_using2", "]</font> is ready", "]</font> 就緒");
  W("card_using3", "]</font> in use", "]</font> 使用中");
  W("card_cooldown1", "]</font> cooldown ", "]</font> 待用 ");
  // The white run opened here stays open around the card name. With card 9 in between,
  // "card_used0", "card_used1", "Herb" and "card_used2" read "[Herb] used", and "card_used2"
  // closes both the inner card colour and this outer run. Chinese puts the verb before the name,
  // so there it sits in this piece and not in the last one.
  W("card_used0", "<font color='#FFFFFF'>", "<font color='#FFFFFF'>使用了");
  W("card_used2", "]</font> used</font>", "]</font></font>");
}

// Opening tags for coloured text. The digit in "font0" to "font3" is a team number, as CardLine
// appends obj.team to "font"; a higher number has no entry and gives no colour. An opening text
// must be followed by "fontc" or by a text that contains the closing tag.
void FillColourRuns() {
  W("font0", "<font color='#4f9bff'>", "<font color='#4f9bff'>");
  W("font1", "<font color='#FF7777'>", "<font color='#FF7777'>");
  W("font2", "<font color='#99FF99'>", "<font color='#99FF99'>");
  W("font3", "<font color='#FFDD99'>", "<font color='#FFDD99'>");
  // Opens the run and also the square bracket before a card name, so whatever follows the name has
  // to supply both the bracket and the closing tag.
  W("fontcard", "<font color='#ff77ff'>[", "<font color='#ff77ff'>[");
  W("fontc", "</font>", "</font>");
  // The card lines open with the card-name run itself.
  Global::langWords["card_using1"] = Global::langWords["fontcard"];
  // Both copies need "fontcard" to be filled already: operator[] on an absent key would insert a
  // record without texts, and that record would be copied. They are independent copies, so a later
  // change to "fontcard" does not reach them.
  Global::langWords["card_used1"] = Global::langWords["fontcard"];
}

// Event messages, mostly fragments to be set around a name. The spaces at their ends are part of
// the text and act as separators, so trimming them would run words together.
void FillCharacterEvents() {
  W("isbeaten", " is beaten. ", " 被擊敗. ");
  W("comesin", " comes in. ", " 出場. ");
  W("enemybackup0", "This is their last backup", "敵方已沒有後備");
  W("webackup0", "This is your last backup ", "玩家已沒有後備");
  // Three parts of one sentence: with a name between the second and the third it reads "You took
  // over Lucas."
  W("playernowtakeover0", "You", "玩家");
  W("playernowtakeover1", " took over ", "接管了 ");
  W("playernowtakeover2", ".", ".");
  W("sorrow", "In sorrow, ", "悲憤的 ");
  W("sorrow2", " MP 100% for 20s", " MP全滿20秒");
  W("defeatboss", "Defeated Boss ", "擊敗頭目 ");
  // Deliberately present though empty: a look-up succeeds with "", where an absent key would give
  // nullopt. The same holds for "killbonus0".
  W("defeatboss2", "", "");
  W("boss", "Boss ", "頭目");
  W("neardie", " has 0 HP. You need to give the last hit.", "已耗盡 HP. 請給予最後一擊");
  W("Thisislastwave", "This is the last wave of enemies", "這是最後一波敵人");
  W("stealing", " stole $20 from enemy", "盗取敵方$20");
  W("killbonus0", "", "");
  // Opens a coloured run that "killbonus2" closes right after its word for men, so the two belong
  // together with the count in between: " beaten 100 men!"
  W("killbonus1", " <font color='#FF99FF'>beaten ", " <font color='#FF99FF'>擊破 ");
  W("killbonus2", " men!</font>  <font color='#FFFF00'>" + kRise + "$50, Life +1, HP/MP 100%</font>",
    " 人!</font>  <font color='#FFFF00'>" + kRise + "$50, 生命 +1, HP/MP 100%</font>");
}

// Words for battle messages, again mostly fragments. Colours are written out as literal tags here
// and not taken from the "font" entries, so a new team colour must be changed in both places.
void FillBattleWords() {
  W("_you_", "You", "我軍");
  W("_ally_", "Ally", "友軍");
  W("_enemy_", "Enemy", "敵軍");
  W("hired", " hired ", " 徵召 ");
  W("auto", "(auto)", "(自動)");
  W("_horse", "(Horse)", "(馬)");
  W("_monster", "(Monster)", "(獸)");
  W("_triceratops", "(Triceratops)", "(角)");
  W("_captured_", " captured ", "佔領了");
  W("_destroyed_", " destroyed ", "攻陷");
  W("_stole_", ", took ", ", 奪取 ");
  W("_earn_", ", earned ", ", 獲得 ");
  // A place and its owner come in a different order in the two languages, so each place has a part
  // before and a part after the owner. English fills the first, "the castle of Red"; Chinese fills
  // the second, "紅軍的城堡". The unused part is an empty text, which lets the same joining order serve
  // both.
  W("_s_castle_1", "the <font color='#FF99FF'>castle</font> of ", "");
  W("_s_castle_2", "", "的<font color='#FF99FF'>城堡</font>");
  W("_s_gold_mine_1", "the <font color='#FFFF00'>gold mine</font> of ", "");
  W("_s_gold_mine_2", "", "的<font color='#FFFF00'>金鑛</font>");
  W("_s_camp_1", "the <font color='#00FFFF'>camp</font> of ", "");
  W("_s_camp_2", "", "的<font color='#00FFFF'>軍營</font>");
  // Forms for a place named without an owner; they are complete and need no second part.
  W("_a_gold_mine_", "a <font color='#FFFF00'>gold mine</font>", "<font color='#FFFF00'>金鑛</font>");
  W("_a_camp_", "a <font color='#00FFFF'>camp</font>", "<font color='#00FFFF'>軍營</font>");
  // The last digit follows the team numbers of the "font" entries: 1 is red, 2 green and 3 orange,
  // with the same colour codes. There is no entry for 0.
  W("die_join_remain1", "Their force joined the <font color='#FF7777'>Red</font>",
    "其下部屬加入<font color='#FF7777'>紅軍</font>");
  W("die_join_remain2", "Their force joined the <font color='#99FF99'>Green</font>",
    "其下部屬加入<font color='#99FF99'>綠軍</font>");
  W("die_join_remain3", "Their force joined the <font color='#FFDD99'>Orange</font>",
    "其下部屬加入<font color='#FFDD99'>橙軍</font>");
  W("teamkillbonus1", " beaten ", " 擊破 ");
  W("teamkillbonus2", " men!", " 人!");
  // Ends inside an open bracket and an open font run. "teamkillbonus4" supplies the percent sign,
  // the bracket and the closing tag, so with 140 between them the end reads "(now 140%)".
  W("teamkillbonus3", " <font color='#FFFF00'>" + kRise + "$50, army Atk/Def" + kRise + "20%(now ",
    " <font color='#FFFF00'>" + kRise + "$50, 軍隊 攻/防" + kRise + "20%(現在 ");
  W("teamkillbonus4", "%)</font>", "%)</font>");
  // The waiting times in this line and the next are fixed text. FillBlinkingLines holds the same
  // kind of message split around the number.
  W("beaten_3s", " is beaten. Revive in 3s", "被擊倒. 3秒後復活");
  W("beaten_m_1", " all lives used up. Return in 20s", "生命次數用完. 20秒後帶傷出陣");
  W("revived_nf", " returned without fully healed", "帶傷回到戰場!");
}

// Messages cut in two where the number of seconds goes, so the number can change while the wording
// stays. With 3 in the gap, "beaten_3s_1" and "beaten_3s_2" give " is beaten. Revive in 3s", the
// same as "beaten_3s", and the Chinese halves also match it.
void FillBlinkingLines() {
  W("beaten_3s_1", " is beaten. Revive in ", "被擊倒. ");
  W("beaten_3s_2", "s", "秒後復活");
  W("beaten_m_1_short", " all lives used up. Return in ", "生命次數用完. ");
  W("beaten_m_1_short2", "s.", "秒後出陣.");
}

// Complete alert lines with their colours built in. The first four colours repeat the codes of
// "font0" to "font3", and each opening string needs its own "end", since runs are joined by hand.
// Amounts and minutes are plain wording, so a changed rule means editing both languages here.
void FillAlerts() {
  const std::string blue = "<font color='#4f9bff'>";
  const std::string red = "<font color='#FF7777'>";
  const std::string green = "<font color='#99FF99'>";
  const std::string orange = "<font color='#FFDD99'>";
  const std::string pink = "<font color='#FF99FF'>";
  const std::string gold = "<font color='#FFFF00'>";
  const std::string end = "</font>";
  W("timesup", "Time's Up", "時限到了");
  W("cavalry_coming", "Cavalries Coming!!!", "敵方騎兵靠近中!!!");
  W("enemy_ambush", "Enemy Ambush!!!", "敵方伏兵出現!!!");
  W("enemy_reinforcement", "Enemy Reinforcements!!!", "敵方增援部隊出現!!!");
  W("enemy_strikesback", "Enemy strikes back!!!", "敵方發動絕地反撀!!!");
  W("enemy_earn_when_someone_out", "Castle destroyed. Remaining enemies get funding!",
    "敵軍城池被擊破，其餘敵軍獲金錢資助!");
  W("enemy_up_ad", "Enemies Attack/Defense " + kRise + "10%", "敵軍 攻/防 " + kRise + "10%");
  W("enemy_up_money", "Enemies get $200", "敵軍獲得$200");
  // Spaces between coloured words stand outside the runs in English, while Chinese needs none,
  // which is why the two concatenations differ in shape.
  W("castleattacked", blue + "Your" + end + " " + pink + "castle" + end + " is being attacked!",
    blue + "我軍" + end + pink + "城堡" + end + "正受到攻擊!");
  W("5minshurry", "5 mins left! Hurry!", "剩下 5 分鐘! 趕快!");
  W("2minshurry", "2 mins left! Hurry!", "剩下 2 分鐘! 趕快!");
  // The trailing underscore marks the earlier notice, 8 minutes ahead; the same key without it is
  // the notice 2 minutes ahead. The digit is not a team number: 3 pairs Red with Green although
  // "font2" is the green one, and 4 pairs Red with Orange.
  W("ally_soon3_", red + "Red" + end + " and " + green + "Green" + end + " allied in 8 min",
    red + "紅" + end + green + "綠" + end + "二軍將在8分鐘後結盟");
  W("ally_soon4_", red + "Red" + end + " and " + orange + "Orange" + end + " allied in 8 min",
    red + "紅" + end + orange + "橙" + end + "二軍將在8分鐘後結盟");
  W("ally_soon3", red + "Red" + end + " and " + green + "Green" + end + " allied in 2 min",
    red + "紅" + end + green + "綠" + end + "二軍將在2分鐘後結盟");
  W("ally_soon4", red + "Red" + end + " and " + orange + "Orange" + end + " allied in 2 min",
    red + "紅" + end + orange + "橙" + end + "二軍將在2分鐘後結盟");
  W("ally_now3", red + "Red" + end + " and " + green + "Green" + end + " allied!",
    red + "紅" + end + green + "綠" + end + "二軍結盟!");
  W("ally_now4", red + "Red" + end + " and " + orange + "Orange" + end + " allied!",
    red + "紅" + end + orange + "橙" + end + "二軍結盟!");
  // Continues the numbering of the alliance keys: 5 stands for all three armies together.
  W("ally_now5", red + "Red" + end + ", " + green + "Green" + end + " and " + orange + "Orange" + end + " allied!",
    red + "紅" + end + green + "綠" + end + orange + "橙" + end + "三軍結盟!");
  W("allygreen", blue + "You" + end + " and " + green + "Green" + end + " allied!",
    blue + "我軍" + end + "與" + green + "綠軍" + end + "結盟!");
  W("you_can_ally_green", "You can ally " + green + "the Green" + end + " by giving $100",
    "給予" + green + "綠軍" + end + "$100便能與之結盟");
  W("greenask900", green + "Green" + end + " ask you for " + gold + "$900" + end + " to ally again.",
    green + "綠軍" + end + "索價" + gold + "$900" + end + "邀請" + blue + "我軍" + end + "再結盟");
  W("greenturn300",
    red + "Red" + end + " offered $300.  " + green + "Green" + end + " turns to " + red + "Red" + end,
    red + "紅軍" + end + "出價$300. " + green + "綠軍" + end + "反與" + red + "紅軍" + end + "結盟");
  W("greenafraid", "Fear of your dominance, " + green + "Green" + end + " and " + red + "Red" + end + " allied!",
    "害怕我軍獨大, " + green + "綠軍" + end + "與" + red + "紅軍" + end + "結盟!");
  // In "greenafraid3" and "greenrebel3" the 3 does agree with the orange team number; the keys
  // without a digit name Red as the partner.
  W("greenafraid3",
    "Fear of your dominance, " + green + "Green" + end + " and " + orange + "Orange" + end + " allied!",
    "害怕我軍獨大, " + green + "綠軍" + end + "與" + orange + "橙軍" + end + "結盟!");
  W("greenrebel",
    green + "Green" + end + " rebelled. " + green + "Green" + end + " and " + red + "Red" + end + " allied!",
    green + "綠軍" + end + "背叛我軍. " + green + "綠軍" + end + "與" + red + "紅軍" + end + "結盟!");
  W("greenrebel3",
    green + "Green" + end + " rebelled. " + green + "Green" + end + " and " + orange + "Orange" + end + " allied!",
    green + "綠軍" + end + "背叛我軍. " + green + "綠軍" + end + "與" + orange + "橙軍" + end + "結盟!");
}

// The static initializer: fills the catalogue once, before main.
const bool kWordsFilled = (Global::ResetWords(), true);

}  // namespace

// Rebuilds the whole catalogue and can be called again at any time after start-up. Clearing first
// drops entries added or changed elsewhere, so such additions have to be repeated afterwards. The
// language setting is left as it is.
void Global::ResetWords() {
  langWords.clear();
  FillNames();
  FillDescriptions();
  FillCards();
  FillColourRuns();
  FillCharacterEvents();
  FillBattleWords();
  FillBlinkingLines();
  FillAlerts();
}

// Gives the text in the current language. nullopt has three causes: an unknown key, a record whose
// text in that language is missing, or a Global::lang that is neither "en" nor "b5". There is no
// fallback from one language to the other.
std::optional<std::string> Global::GetWord(const std::string& key) {
  auto it = langWords.find(key);
  if (it == langWords.end()) return std::nullopt;
  if (lang == "en") return it->second.en;
  if (lang == "b5") return it->second.b5;
  return std::nullopt;
}

// Reads the English text whatever Global::lang says, which GetWordSN relies on for names that stay
// in Latin letters. It gives nullopt for an unknown key or a missing English text.
std::optional<std::string> Global::GetWordEn(const std::string& key) {
  auto it = langWords.find(key);
  if (it == langWords.end()) return std::nullopt;
  return it->second.en;
}

// Finds a short name in three steps: "z_" ids follow the current language, then an "_s" entry
// wins, then the plain English name. So "eason0" gives "Eason", "lucas" gives "Lucas", and an
// unknown id gives nullopt.
std::optional<std::string> Global::GetWordSN(const std::string& id) {
  // The size check leaves a bare "z_" to the ordinary path, as it has no name after the prefix.
  // Ids accepted here never reach the "_s" look-up.
  if (id.size() > 2 && id.compare(0, 2, "z_") == 0) return GetWord(id);
  auto it = langWords.find(id + "_s");
  // Tests that the English text is present, not that it has characters, so an empty short name
  // would be returned as it is.
  if (it != langWords.end() && it->second.en) return it->second.en;
  return GetWordEn(id);
}
