/*
 * Makes bare grid cells; create does not call updateContent, so a cell's own sprite turns
 * transparent only once that runs.
 */
#include "toolkit/KVCollectionViewCell.h"

namespace plinkzar {

KVCollectionViewCell* KVCollectionViewCell::create() {
    return engine::createAndInit<KVCollectionViewCell>();
}

KVCollectionViewCell::~KVCollectionViewCell() = default;

void KVCollectionViewCell::updateContent() {
    setOpacity(0);
}

} // namespace plinkzar
