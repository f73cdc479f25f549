#pragma once

// Registers the toolkit's compiled-in resources (the style sheet, the
// pictures it draws) once; the library is static, so nothing does it by
// itself. Called by the places that read them.
void initToolkitResources();
