/*
 * Builds pool instances one MakeNext call at a time under an inactive root that outlasts scene
 * switches. Queue appends batches and MakeNext fills them in order. The root and the preload may
 * be destroyed in either order, so each side's destructor clears the pointer the other holds to
 * it.
 */
#include "engine/pool/pool_preload.h"

#include <algorithm>

#include "engine/pool/pooled_instance.h"
#include "engine/scene/engine.h"
#include "engine/scene/node.h"

namespace eng {

// Sits on the waiting root and tells the preload when the root is destroyed without it (the engine's own
// teardown): its instances went with the root.
class PoolPreload::RootLink : public Component {
  public:
    explicit RootLink(PoolPreload& preload) : preload(&preload) {}
    ~RootLink() override {
        if (preload) {
            preload->root_ = nullptr;
            preload->link_ = nullptr;
            for (Batch& batch : preload->batches_) {
                batch.made.clear();
            }
        }
    }
    PoolPreload* preload;  // nullptr once the preload is gone
};

PoolPreload::PoolPreload(Engine& engine, std::string rootName, const Node& placedLike) : engine_(engine) {
    auto root = std::make_unique<Node>(std::move(rootName));
    root->SetActive(false);
    root->SetKeepOnLoad(true);
    root->SetLocalPosition(placedLike.Position());
    root->SetLocalRotation(placedLike.Rotation());
    root->SetLocalScale(placedLike.LossyScale());
    link_ = &root->AddComponent<RootLink>(*this);
    root_ = &engine_.AddRoot(std::move(root));
}

PoolPreload::~PoolPreload() {
    if (root_) {
        // Unlinking first keeps ~RootLink from reaching into a preload that is being destroyed.
        link_->preload = nullptr;
        engine_.Destroy(*root_);
    }
}

void PoolPreload::Queue(SpawnPool::Factory factory, int count) {
    Batch& batch = batches_.emplace_back();
    batch.factory = std::move(factory);
    batch.count = static_cast<size_t>(std::max(count, 0));
    batch.made.reserve(batch.count);
}

bool PoolPreload::Left() {
    // Batches queued with a count of 0 are complete from the start and are passed over here too.
    while (next_ < batches_.size() && batches_[next_].made.size() >= batches_[next_].count) {
        ++next_;
    }
    return root_ && next_ < batches_.size();
}

bool PoolPreload::MakeNext() {
    if (!Left()) {
        return false;
    }
    Batch& batch = batches_[next_];
    std::unique_ptr<Node> made = batch.factory ? batch.factory() : nullptr;
    if (!made) {
        ++next_;
        return Left();
    }
    made->SetActive(false);
    // Its pool_ stays nullptr until a pool takes the node, so destroying an instance nobody took
    // notifies no pool.
    made->AddComponent<PooledInstance>();
    Node& node = root_->AddChild(std::move(made));
    SpawnPool::Prewarm(node);
    batch.made.push_back(&node);
    return Left();
}

}  // namespace eng
