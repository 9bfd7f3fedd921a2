// hexpop-layercheck [ROOT]: checks the tree at ROOT (default: the current folder) against the
// layer table of its docs/ARCHITECTURE.md. Prints one line per problem; exit status 1 if any.

#include <iostream>

#include "tools/layercheck/LayerCheck.h"

int main(int argc, char** argv) {
    const std::string root = argc > 1 ? argv[1] : ".";
    const auto findings = hexpop::layercheck::CheckTree(root);
    for (const auto& f : findings) std::cout << f.ToString() << "\n";
    if (!findings.empty()) {
        std::cout << findings.size() << " layer problem(s)\n";
        return 1;
    }
    return 0;
}
