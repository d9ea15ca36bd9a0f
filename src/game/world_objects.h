#pragma once
// Every world object the entity catalogue built, by level kind and level id, in level-file order.
// The story, developer mode and the tools find the objects they need here (the one door, the boss,
// every robot) instead of in one field of the scene each; the keyed registries of Game stay for the
// kinds that are looked up by id in play.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/handle.h"
#include "engine/node.h"
#include "engine/physics/physics_types.h"

namespace pexo {

class WorldObjects {
public:
    struct Entry {
        std::string id;
        Handle<Node> node;
        // The static body an object without a node of its own brought (the factory bridge's deck).
        physics::BodyId body;
    };

    void add(std::string_view kind, std::string id, Node* node, physics::BodyId body = {}) {
        auto it = by_kind_.find(kind);
        if (it == by_kind_.end()) it = by_kind_.emplace(std::string(kind), std::vector<Entry>{}).first;
        it->second.push_back({std::move(id), node ? node->handle() : Handle<Node>{}, body});
    }

    // The object of the last record of that kind (the one a level with several keeps), or null once
    // it is gone or is no T.
    template <class T = Node> T* find(std::string_view kind) const {
        const std::vector<Entry>* list = entries(kind);
        return list && !list->empty() ? dynamic_cast<T*>(list->back().node.get()) : nullptr;
    }

    // The last object of that kind with that level id, or null.
    template <class T = Node> T* find(std::string_view kind, std::string_view id) const {
        if (const std::vector<Entry>* list = entries(kind))
            for (auto it = list->rbegin(); it != list->rend(); ++it)
                if (it->id == id) return dynamic_cast<T*>(it->node.get());
        return nullptr;
    }

    // Every object of that kind still there, in level-file order.
    template <class T = Node> std::vector<T*> group(std::string_view kind) const {
        std::vector<T*> out;
        if (const std::vector<Entry>* list = entries(kind))
            for (const Entry& e : *list)
                if (T* t = dynamic_cast<T*>(e.node.get())) out.push_back(t);
        return out;
    }

    // The body of the last record of that kind, or none.
    physics::BodyId body(std::string_view kind) const {
        const std::vector<Entry>* list = entries(kind);
        return list && !list->empty() ? list->back().body : physics::BodyId{};
    }

    // The entries of one kind in level-file order (dead objects included), or null.
    const std::vector<Entry>* entries(std::string_view kind) const {
        auto it = by_kind_.find(kind);
        return it == by_kind_.end() ? nullptr : &it->second;
    }

private:
    std::map<std::string, std::vector<Entry>, std::less<>> by_kind_;
};

} // namespace pexo
