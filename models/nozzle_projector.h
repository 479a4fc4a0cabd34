#pragma once

#include "models/picture_projector.h"
#include "pictures/marker_scan.h"

namespace models {

// The robot's three picture projections, drawn from its nozzle: the picture
// on a rippling sheet (style 0), the picture's marker outlines as shimmering
// cut-outs turned to the viewer (style 1, and style 2 with a head-following
// turn), or a flickering cone and a spinning green globe when there is no
// picture. All of them grow out of the nozzle with pictureFade, use the
// translucent blues (materials 9 and 10), draw lines 1.5 wide and leave
// blending and texturing off. Holds nothing of its own: what moves is in the
// scene's projection state.
class NozzleProjector : public PictureProjector {
public:
    void DrawBeamPicture(const director::Scene& scene, const ProjectedPicture& picture, float sweep,
                         float swing, ModelDrawing& drawing, director::Random& jitter) const override;
    void DrawOutlineProjection(const director::Scene& scene, const ProjectedPicture& picture,
                               ModelDrawing& drawing, director::Random& jitter) const override;
    void DrawScanProjection(const director::Scene& scene, const ProjectedPicture& picture,
                            ModelDrawing& drawing, director::Random& jitter) const override;


private:
    static void DrawWavingSheet(ModelDrawing& d, const director::Scene& scene, const ProjectedPicture& picture);
    static void DrawOutlinePolygons(ModelDrawing& d, const ProjectedPicture& picture, float fade, director::Random& jitter);
    static void DrawPointModel(ModelDrawing& d, const director::Scene& scene, float fade);
};

// Point `index` of the picture's marker points; the origin when the list
// has never held one.
pictures::MarkerPosition TracedMarker(const pictures::PictureMarkers* markers, int index);

}  // namespace models
