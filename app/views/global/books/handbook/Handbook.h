#pragma once

#include "app/views/global/books/components/BookFrame.h"
#include "engine/ui/ToggleButton.h"

namespace app {

class Catalogue;

// Book 1: knowledge pages, relics, birds and the map, in four tabs. It remembers the spread of each paged tab
// while it is open, turns to the map beneath it when one is shown, opens its catalogue over a dark veil, and
// plays steps 2 to 5 of the first-run guide.
class Handbook : public BookFrame {
 public:
  enum TabIndex { KNOWLEDGE = 0, RELICS = 1, BIRDS = 2, MAP = 3 };

  Handbook();

  // Shows tab `screen` at spread `page`, without a turn.
  void turnTo(int screen, int page = 0, bool closeable = true);
  // Opens the catalogue over the book, at the chapter of the spread shown.
  void openCatalogue();
  // Closes the catalogue without a choice.
  void hideCatalogue();
  // Turns to `spread` of paged tab `tab`: by spread order on the tab shown, by tab order to another. Nothing
  // while the book turns.
  void jumpTo(int tab, int spread);

  // The spread each paged tab shows when it is next shown.
  int crtPage_Handbook = 0, crtPage_Relic = 0, crtPage_Birds = 0;

  const Ref<ToggleButton>& catalogueButton() const { return catalogueButton_; }
  // None until the catalogue first opens.
  const Ref<Sprite>& catalogueLayer() const { return catalogueLayer_; }
  const Ref<Catalogue>& catalogue() const { return catalogue_; }

 protected:
  bool closesBookAt(int tab) override;
  bool swipesOn(int tab) const override { return tab != MAP; }
  int firstSpread(const std::string& id) const override;
  void spreadShown(const std::string& id, int spread) override;
  void turned() override;

 private:
  // None for the map tab.
  int* rememberedSpread(int tab);
  void onCatalogueChange(Event& event);
  void closeCatalogue(Action then);

  Ref<ToggleButton> catalogueButton_;
  Ref<Sprite> catalogueLayer_;
  Ref<Quad> veil_;
  Ref<Catalogue> catalogue_;
  bool addedStep4_ = false, addedStep5_ = false;
};

}  // namespace app
