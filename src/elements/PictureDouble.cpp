#include "elements/PictureDouble.h"

PictureDouble::~PictureDouble() = default;

void PictureDouble::AppendPath(const DoubleChemin& engine)
{
    m_paths.push_back(engine);
}
