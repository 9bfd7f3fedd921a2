#include <gtest/gtest.h>

#include <dlfcn.h>

#include <string>

#include "engine/platform/WebView.h"

namespace {

// The game does not link the embedded web view: it loads the module when a view is first
// made. The module must load against the engine code a program exports (nothing of it left
// unresolved) and register itself as the embedded view.
TEST(WebKitModule, LoadsAgainstTheProgramAndRegistersTheEmbeddedView) {
#ifndef HEXPOP_WEBKIT_MODULE_FILE
    GTEST_SKIP() << "built without the embedded web view";
#else
    // This program links no embedded view and has no module beside it.
    ASSERT_FALSE(hx::WebView::HasEmbeddedBackend());
    void* module = dlopen(HEXPOP_WEBKIT_MODULE_FILE, RTLD_NOW | RTLD_LOCAL);
    const char* why = module ? nullptr : dlerror();
    ASSERT_NE(module, nullptr) << (why ? why : "");
    EXPECT_TRUE(hx::WebView::HasEmbeddedBackend());
#endif
}

}  // namespace
