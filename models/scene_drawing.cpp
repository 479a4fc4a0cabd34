/*
 * Sends one frame's figures and robot through a single back end, closing each as a figure of its
 * own. One local random generator is handed to the gunners and then the robot, so the draw order
 * decides which numbers each receives.
 */
#include "models/scene_drawing.h"

#include "models/robot_model.h"

namespace models {

director::Random DrawScene(const director::Scene& scene, const SceneDrawing& drawing) {
    ModelDrawing& d = *drawing.calls;
    director::Random jitter = scene.drawingRandom;
    d.PushMatrix();
    if (drawing.figures != nullptr) {
        if (scene.gunnerStage >= director::kBandArrives) {
            drawing.figures->DrawHoistTube(scene, d);
            d.EndFigure();
        }
        if (scene.gunnerEpisode) {
            const int shown = scene.gunnerStage < director::kBandArrives ? 1 : 4;
            for (int i = 0; i < shown; ++i) {
                drawing.figures->GunnerModel(scene, scene.gunners[i], d, jitter);
                d.EndFigure();
            }
        }
        drawing.figures->RivalModel(scene, drawing.picture, d);
        d.EndFigure();
    }

    RobotDrawing robot;
    robot.drawing = &d;
    robot.jitter = &jitter;
    robot.projector = drawing.projector;
    robot.picture = drawing.picture;
    DrawRobot(scene, 0, robot);
    d.EndFigure();
    if (scene.sceneState == director::kRobotCut) {
        // The same RobotDrawing serves both halves, so this one's jitter carries on from where the
        // first left the generator.
        DrawRobot(scene, 1, robot);
        d.EndFigure();
    }
    d.PopMatrix();
    return jitter;
}

}  // namespace models
