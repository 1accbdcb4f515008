#pragma once
// Every picture the game's own art code draws, by resource path. Load them with
// eng::Resources::LoadPicture(path) after art::Install; each is drawn on its first load and
// cached by the loader. Sizes are the native pixel sizes (the canvas is 1920x1080).
// "Tint" means the art is white/light-grey based so an Image colour multiplies it.
// "9-slice" means the picture carries a border so it stretches with round corners intact.

namespace art {

// --- Backgrounds (lobby 960x540, splash and table 640x360; stretched over the 1920x1080 canvas) ---
inline constexpr char kSplashBackground[] = "Art/bg/splash";  // felt with gold light rays
inline constexpr char kLobbyBackground[] = "Art/bg/lobby";    // felt with a diamond pattern
inline constexpr char kTableBackground[] = "Art/bg/table";    // plain felt, radial light, vignette

// --- Titles ---
inline constexpr char kLogo[] = "Art/title/logo";  // 900x340 "KENO" in gold with a glow
inline constexpr char kLobbyBannerKeno[] = "Art/lobby/banner_keno";  // 560x320 keno game banner

// --- Keno table ---
inline constexpr char kTicketCell[] = "Art/keno/cell";        // 88x88 tint, rounded, bevelled
inline constexpr char kCheckMark[] = "Art/keno/check";        // 72x72 green check, white edge
inline constexpr char kRedStar[] = "Art/keno/red_star";       // 72x72 red star, gold edge
inline constexpr char kBall[] = "Art/keno/ball";              // 96x96 tint, glossy sphere
inline constexpr char kConfetti[] = "Art/keno/confetti";      // 16x24 tint, plain piece
inline constexpr char kFourX[] = "Art/keno/4x";               // 180x110 "4X" gold on red
inline constexpr char kPaytablePanel[] = "Art/keno/paytable_panel";  // 128x128 9-slice
inline constexpr char kWinRow[] = "Art/keno/win_row";         // 256x48 9-slice gold glow bar
inline constexpr int kCelebrationFrameCount = 8;
// The free-games celebration: 224x224 frames of turning rays and sparkles (play in order, e.g.
// 0.08 s each, looped), and over them the still "FREE GAMES" badge, drawn twice as fine: in
// pixels of a frame at 448x448 it covers kCelebrationBadgeRect (x, y from the top left, w, h).
// The rays are soft and the frames many, so they are kept small; the lettering stays sharp.
inline constexpr char kCelebrationBadge[] = "Art/keno/celebrate_badge";
inline constexpr int kCelebrationFrameSize = 448;
inline constexpr int kCelebrationBadgeRect[4] = {62, 67, 324, 324};
inline constexpr const char* kCelebrationFrames[kCelebrationFrameCount] = {
    "Art/keno/celebrate_0", "Art/keno/celebrate_1", "Art/keno/celebrate_2",
    "Art/keno/celebrate_3", "Art/keno/celebrate_4", "Art/keno/celebrate_5",
    "Art/keno/celebrate_6", "Art/keno/celebrate_7"};

// --- Buttons (240x96, 9-slice, border 44 left/right, 40 top/bottom) ---
inline constexpr char kButtonGold[] = "Art/ui/button_gold";
inline constexpr char kButtonGreen[] = "Art/ui/button_green";
inline constexpr char kButtonRed[] = "Art/ui/button_red";
inline constexpr char kButtonBlue[] = "Art/ui/button_blue";
inline constexpr char kButtonWhite[] = "Art/ui/button_white";  // tint

// --- Panels and overlays ---
inline constexpr char kPanel[] = "Art/ui/panel";          // 160x160 9-slice dark green, gold rim
inline constexpr char kPanelInset[] = "Art/ui/panel_inset";  // 96x64 9-slice dark well for values
inline constexpr char kPanelWhite[] = "Art/ui/panel_white";  // 160x160 9-slice tint
inline constexpr char kDimOverlay[] = "Art/ui/dim";       // 480x270 translucent black, darker rim
inline constexpr char kGlow[] = "Art/ui/glow";            // 128x128 tint, soft radial glow

// --- Icons (tint-free unless noted) ---
inline constexpr char kCoinIcon[] = "Art/ui/coin";        // 96x96 gold coin
inline constexpr char kIconClose[] = "Art/ui/icon_close";  // 72x72 red disc with a white cross
inline constexpr char kIconGear[] = "Art/ui/icon_gear";    // 72x72 tint, settings gear
inline constexpr char kIconVideo[] = "Art/ui/icon_video";  // 72x72 tint, play triangle in a frame
inline constexpr char kIconHome[] = "Art/ui/icon_home";    // 72x72 tint, house
inline constexpr char kIconGift[] = "Art/ui/icon_gift";    // 72x72 red gift box, gold ribbon

// --- Poker cards (240x336). Index 0..12 = ACE..KING, index 13 = the suit's wild-deuce face. ---
inline constexpr int kCardFacesPerSuit = 14;
inline constexpr const char* kClubCards[kCardFacesPerSuit] = {
    "Art/cards/club_A", "Art/cards/club_2", "Art/cards/club_3", "Art/cards/club_4",
    "Art/cards/club_5", "Art/cards/club_6", "Art/cards/club_7", "Art/cards/club_8",
    "Art/cards/club_9", "Art/cards/club_10", "Art/cards/club_J", "Art/cards/club_Q",
    "Art/cards/club_K", "Art/cards/club_wild"};
inline constexpr const char* kDiamondCards[kCardFacesPerSuit] = {
    "Art/cards/diamond_A", "Art/cards/diamond_2", "Art/cards/diamond_3", "Art/cards/diamond_4",
    "Art/cards/diamond_5", "Art/cards/diamond_6", "Art/cards/diamond_7", "Art/cards/diamond_8",
    "Art/cards/diamond_9", "Art/cards/diamond_10", "Art/cards/diamond_J", "Art/cards/diamond_Q",
    "Art/cards/diamond_K", "Art/cards/diamond_wild"};
inline constexpr const char* kHeartCards[kCardFacesPerSuit] = {
    "Art/cards/heart_A", "Art/cards/heart_2", "Art/cards/heart_3", "Art/cards/heart_4",
    "Art/cards/heart_5", "Art/cards/heart_6", "Art/cards/heart_7", "Art/cards/heart_8",
    "Art/cards/heart_9", "Art/cards/heart_10", "Art/cards/heart_J", "Art/cards/heart_Q",
    "Art/cards/heart_K", "Art/cards/heart_wild"};
inline constexpr const char* kSpadeCards[kCardFacesPerSuit] = {
    "Art/cards/spade_A", "Art/cards/spade_2", "Art/cards/spade_3", "Art/cards/spade_4",
    "Art/cards/spade_5", "Art/cards/spade_6", "Art/cards/spade_7", "Art/cards/spade_8",
    "Art/cards/spade_9", "Art/cards/spade_10", "Art/cards/spade_J", "Art/cards/spade_Q",
    "Art/cards/spade_K", "Art/cards/spade_wild"};
inline constexpr char kJokerCard[] = "Art/cards/joker";
inline constexpr char kCardBack[] = "Art/cards/back";

// --- Poker paytables (1100x460), the paths the table display asks for ---
inline constexpr char kPaytableJokerPoker[] = "Paytable/jokerpoker_pt";
inline constexpr char kPaytableJacksOrBetter[] = "Paytable/jacksorbetter_pt";
inline constexpr char kPaytableTensOrBetter[] = "Paytable/tensorbetter_pt";
inline constexpr char kPaytableDeucesWild[] = "Paytable/Deuces wild_pt";
inline constexpr char kPaytableDoubleDeuces[] = "Paytable/DoubleDeuces_pt";
inline constexpr char kPaytableAllAmerican[] = "Paytable/allamerican_pt";

// --- Sounds: "Sounds/" + name, 44.1 kHz 16-bit mono ---
// Music loops: "splash", "lobby_music2", "BGM". Effects: "tap", "Selected_Number", "ballHit",
// "win3", "hold", "card_turn2". Extra clip for a scene's coin source:
inline constexpr char kCoinSound[] = "Art/sfx/coin";

}  // namespace art
