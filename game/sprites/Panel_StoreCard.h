#pragma once
// Panel_StoreCard: what the store's three cards share (Panel_StoreSkins, Panel_StoreArsenals,
// Panel_StoreItems): a 300 x 300 card showing one entry of the store lists with its name,
// picture, price and status, greyed when the gold does not cover its cost, opening the store
// root's confirmation when tapped. The entry is given at construction and never changed.
//
// Children, back to front: the tap area "panelBtn" (a flat square the card makes itself, normally
// invisible), the card picture, the down highlight, then the kind's texts and icon (none of
// them touchable). Built the first time the card joins the stage; its store root is the active
// screen of the store navigator then.
//
// checkAvailability(): owned (skins and power-ups) -> full alpha, no taps, highlight and the
// square shown; gold below the cost -> alpha 0.4, no taps, highlight; otherwise full alpha,
// taps, no highlight; then the status line is written again. hideHighlight() (on the root's
// "confirmPurchaseHidden" and "panelSelected") hides the highlight and the square and checks.
// A tap while the root's `scrollScreenMoved` is false selects the card ("panelSelected", the
// square at half alpha, the root's confirmation for this entry, the highlight); a tap that ends
// a drag only hides the highlight. Either way the flag is cleared.
#include <memory>
#include <string>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/TextField.h"
#include "game/states/Screen_Store.h"

class Panel_StoreCard : public engine::Sprite {
 public:
  static constexpr float kSize = 300;

  explicit Panel_StoreCard(Screen_Store::Entry entry);
  ~Panel_StoreCard() override;

  void checkAvailability();
  void hideHighlight();
  bool acceptsTaps() const { return touchable; }

  const Screen_Store::Entry& entry() const { return entry_; }
  engine::Sprite* panelBtn = nullptr;
  engine::Image* downHighlighter = nullptr;
  engine::TextField* status = nullptr;

 protected:
  // The kind's texts and icon, top to bottom.
  virtual void addContent() = 0;
  // Whether the player owns the entry (never for weapons).
  virtual bool owned() const = 0;
  // The status line's text and colour.
  virtual std::string statusText() const = 0;
  virtual uint32_t statusColor() const { return 0xFFFFFF; }
  virtual uint32_t squareColor() const { return 0x333333; }

  // Helpers for addContent: a centred text box at `y`, an icon centred at `cy`, the price row.
  engine::TextField* addText(const std::string& s, const char* font, float size, float y, float h);
  // The card's title: `addText` on one line, smaller where the name is too long for it.
  engine::TextField* addTitle(const std::string& s, const char* font, float size, float y, float h);
  // The description: "chaloops_regular" 20 px, word-wrapped in a box at `y`, its lines `closer`
  // px closer at the font's own size (proportionally less at 20 px, where the full amount would
  // stack the lines onto each other), set smaller until every line fits the box between the
  // icon and the price.
  engine::TextField* addDescription(const std::string& s, float y, float h, float closer);
  engine::Image* addIcon(const std::string& texture, float cy);
  void addPriceRow(float y);
  void addStatus();

  Screen_Store::Entry entry_;

 private:
  void build();
  void onButtonTouch(const engine::Event& e);
  void onButtonTriggered();
  void unsubscribe();
  Screen_Store* root_ = nullptr;
  engine::LifeWatch rootWatch_;
  engine::Quad* square_ = nullptr;
};
