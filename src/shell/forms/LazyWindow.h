#pragma once
#include <functional>
#include <memory>

namespace velkari {

// A window that is loaded on first use and stays until it is unloaded, as the system's forms do.
template <typename Window>
class LazyWindow {
public:
    explicit LazyWindow(std::function<std::unique_ptr<Window>()> load) : load_(std::move(load)) {}

    Window& get()
    {
        if (!window_)
            window_ = load_();
        return *window_;
    }
    Window* operator->() { return &get(); }
    bool loaded() const { return window_ != nullptr; }
    void unload() { window_.reset(); }

private:
    std::function<std::unique_ptr<Window>()> load_;
    std::unique_ptr<Window> window_;
};

} // namespace velkari
