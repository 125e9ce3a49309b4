#pragma once

#include <string>
#include <vector>

#include "app/views/components/base/Container.h"
#include "engine/anim/Tween.h"
#include "engine/display/Image.h"

namespace engine {
class AssetStore;
namespace classic {
class TimelineClip;
}
}  // namespace engine

namespace app {

class DurvanScene;
class ElasticButton;

// A scene class of a module's play order: its folder name and how to build it with the module's store.
struct SceneClass {
  std::string name;  // lower-case class name, such as "scene12"
  Ref<DurvanScene> (*build)(Ref<AssetStore> am);

  template <class Scene>
  static SceneClass of();
};

// One story module: it plays its scenes in order, loading each scene's folder into a fresh store before it
// builds the scene, with a Next button between scenes, and hands over to the main controller after the last.
class DurvanModule : public Container {
 public:
  // The spinner and the paper of the loading pages, built into the program.
  static Ref<Texture> loading();
  static Ref<Texture> gameBG();

  explicit DurvanModule(Ref<AssetStore> am = nullptr, double width = 0, double height = 0);

  std::string moduleName() const;
  Ref<Image> getImage(const std::string& name) const;
  // The player caught that bird.
  bool checkBird(int birdIndex) const;
  // Index in the play order of the scene on screen; -1 before the first.
  int currentIndex() const { return sceneIndex; }

  Ref<DurvanScene> crtScene;

 protected:
  void init() override;
  // The loading page: paper, and the module's loading picture with `showInfo`.
  virtual void addQAS(bool showInfo = true);
  // The first load's callback.
  virtual void addNext();
  virtual void initScene();
  virtual void addLoading();
  virtual void removeLoading();
  virtual void nextScene();
  virtual void loadScene(int index);
  virtual void shakeNext();
  virtual void addNextLoading();
  virtual void loadAssets(int index, Action callback);
  // `loadAssets` that also queues an atlas of another folder (its path without the extension).
  void loadWithAtlas(int index, Action callback, const std::string& atlas);
  void onDispose() override;

  // Steps 2 to 6 of a story module's constructor, once `sceneArr` and `birdArr` are set. An index that names
  // no scene is logged and opens the loading page, as -1 does.
  void start(int skip);

  Ref<AssetStore> assetManager;
  int skipIndex = -1;
  std::vector<SceneClass> sceneArr;
  std::vector<int> birdArr;
  int sceneIndex = -1;
  Ref<Image> capture;
  Ref<ElasticButton> nextButton;
  Ref<Sprite> tfHolder;

 private:
  Ref<ElasticButton> makeNextButton(void (DurvanModule::*onClick)());
  void onSceneOver();
  void onHideNext();
  void onShowNext();
  void removeNextButton();
  void removeCapture();
  void onNextLoaded();

  bool shaking_ = false;
  Tween shake_, nextShake_;
};

}  // namespace app

#include "app/utils/StringUtils.h"

namespace app {

template <class Scene>
SceneClass SceneClass::of() {
  return {StringUtils::getClassName(typeid(Scene)),
          [](Ref<AssetStore> am) -> Ref<DurvanScene> { return make<Scene>(std::move(am)); }};
}

}  // namespace app
