// One shop entry as the shop screen shows it: the skin id and its picture.
// Made fresh for every cell fill by ShopManager::get_item. Reference counted
// like every engine object: a new item belongs to the autorelease pool, so
// whoever keeps it past the current frame retains it.
#pragma once

#include "engine/core/Ref.h"
#include "progress/Shop.h"

#include <string>

namespace plinkzar {

class ShopItem : public engine::Ref {
public:
    /// A new, autoreleased item with id -1 and no picture.
    static ShopItem* create();
    ~ShopItem() override;

    virtual SHOP_ITEM getId() const { return id_; }
    virtual void setId(SHOP_ITEM id) { id_ = id; }
    virtual const std::string& getImgPath() const { return imgPath_; }
    virtual void setImgPath(const std::string& path) { imgPath_ = path; }

protected:
    ShopItem() = default;

private:
    SHOP_ITEM id_ = static_cast<SHOP_ITEM>(-1);
    std::string imgPath_;
};

} // namespace plinkzar
