#pragma once

#include "ui/pages/page/pagefactory.h"

// Builds the full-mode variant of a page kind where one exists (the feature
// registers the class under its "Extended…" name), every other kind as the
// common factory does. Pages come without a parent; the caller owns them.
class ExtendedPageFactory : public PageFactory
{
public:
    Page *createPage(PageType type) const override;

    // The full-mode class built for a kind; empty for kinds the common
    // factory builds.
    static QString extendedClassName(PageType type);
    // Whether the class this factory builds for the kind is registered.
    static bool canCreatePage(PageType type);
};
