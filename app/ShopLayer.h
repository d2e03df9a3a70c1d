// The shop: the full-screen overlay where the player browses the 15 ball
// skins in a three-column grid, selects an owned skin, buys a locked one for
// 150 coins and can start a rewarded video worth 25 coins.
//
// Layout (W × H the layer, C the container's width): "SHOP" in white at the
// top with the back button (tinted white) beside it; two gold lines C ×
// 0.825 × 1.05 wide at 0.8 H and 0.115 H; the video button ("+25") just
// above the upper line; between the lines the grid, a collection view C ×
// 0.825 wide that fills the band, one section of square cells a third of
// its width, a tenth of a cell of gap above the first row. The layer is the
// grid's delegate; a cell is made once per index and keeps its skin.
//
// A tap on a skin:
// - the selected, owned skin: "sel_skin", then what the back button does
//   (the scene closes the shop);
// - another owned skin: it becomes the selection ("sel_skin"), traced as
//   `shop_select {id}`;
// - a locked skin with at least 150 coins: bought (SkinPurchase: ownership,
//   then coins, then selection, all on disk at once), "unlock_skin", the
//   analytics event "BALLS_PURCHASED"/"COUNT" with the number of skins now
//   owned as its label; traced as `shop_purchase {id, coins_left}` followed
//   by `shop_select {id}`;
// - a locked skin the coins cannot pay for: only "sel_skin_neg", traced as
//   `shop_refused {id}`.
// The previous selection loses its frame and stops circling in the same
// tap. What a cell shows always comes from ShopManager when it is filled.
//
// The video button greys at once when pressed (label (94, 94, 94), the
// disabled picture, inactive), before the video's outcome is known; only
// refresh_video_reward_button() makes it active again, when a video is
// available. The game scene calls it whenever availability changes.
//
// The layer claims every touch (nothing beneath reacts) and is traced as the
// scene "shop". Sizes are in points.
#pragma once

#include "app/GameLayer.h"
#include "progress/Shop.h"
#include "toolkit/KVCollectionViewDelegate.h"

#include <functional>
#include <utility>
#include <vector>

namespace engine {
class Label;
class Sprite;
} // namespace engine

namespace plinkzar {

class KVButton;
class KVCollectionView;
class ShopLayerCell;

class ShopLayer : public GameLayer, public KVCollectionViewDelegate {
public:
    /// Coins the shop's video pays, as its button reads.
    static constexpr int kVideoReward = 25;
    /// The gold of the two lines.
    static constexpr engine::Color3B kLineColor{252, 178, 43};
    /// The reward label's grey while no video can be shown.
    static constexpr engine::Color3B kDisabledLabelColor{94, 94, 94};
    static constexpr const char* kVideoPicture = "buttons/button_video.png";
    static constexpr const char* kVideoDisabledPicture = "buttons/button_video_disabled.png";
    /// z-orders inside the layer.
    static constexpr int kGridZOrder = 2;
    static constexpr int kLineZOrder = 3;

    static ShopLayer* create();
    /// Builds the screen (see above) and loads the grid, scrolled to the top.
    bool init() override;

    /// The video button as available (white label, its picture, active) when
    /// the ad facade has a video ready, else greyed and inactive.
    void refresh_video_reward_button();
    /// The skins of the ball category, whatever the argument.
    std::vector<SHOP_ITEM> get_items(SHOP_ITEMS_CATEGORY category) const;

    /// Called when the video button is pressed (the scene shows a video);
    /// replaced on each set, empty until set.
    void setVideoRewardCallback(std::function<void()> callback) {
        video_reward_callback_ = std::move(callback);
    }

    // The collection view's questions and the tap.
    int getNumberOfSections(KVCollectionView* view) override;
    int getNumberOfItems(KVCollectionView* view, int section) override;
    engine::Size getCellSize(KVCollectionView* view) override;
    KVCollectionViewCell* getCellItem(KVCollectionView* view, int section, int index) override;
    void didSelectCell(KVCollectionView* view, KVCollectionViewCell* cell) override;
    float getSeperatorAfter(KVCollectionView* view, int section) override;
    float getSeperatorBefore(KVCollectionView* view, int section) override;

    KVCollectionView* getCollectionView() const { return collectionView_; }
    KVButton* getVideoButton() const { return videoButton_; }
    engine::Label* getVideoRewardLabel() const { return videoRewardLabel_; }
    engine::Sprite* getUpperLine() const { return upperLine_; }
    engine::Sprite* getLowerLine() const { return lowerLine_; }
    /// The grid's cell of the skin, or null.
    ShopLayerCell* getCellOf(SHOP_ITEM id) const;

public:
    /// Prefer the factory.
    ShopLayer() = default;
    ~ShopLayer() override;

private:
    engine::Sprite* addLine(float y, float width);
    void makeVideoButton(float width);
    void makeCollectionView(float width);
    void didSelect_video();
    /// Clears the selected frame (and motion) of every cell but keep.
    void unselectOthers(ShopLayerCell* keep);
    void buy(ShopLayerCell* cell);
    void select(ShopLayerCell* cell);
    /// Shows the video button as usable or not.
    void showVideoAvailable(bool available);

    KVCollectionView* collectionView_ = nullptr;
    KVButton* videoButton_ = nullptr;
    engine::Label* videoRewardLabel_ = nullptr;
    engine::Sprite* upperLine_ = nullptr;
    engine::Sprite* lowerLine_ = nullptr;
    std::function<void()> video_reward_callback_;
    std::vector<SHOP_ITEM> ids_;
};

} // namespace plinkzar
