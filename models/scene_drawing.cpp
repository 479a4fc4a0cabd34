/*
 * Draws the figures through the FigureDrawer and then the robot through DrawRobot, all under one
 * pushed modelview matrix. A single local random generator runs through the gunners and the robot
 * in turn, so changing the order or number of draws changes what later parts receive.
 */
#include "models/scene_drawing.h"

#include <GL/gl.h>

#include "models/robot_model.h"

namespace models {

director::Random DrawScene(const director::Scene& scene, const SceneDrawing& drawing) {
    director::Random jitter = scene.drawingRandom;
    glPushMatrix();
    if (drawing.figures != nullptr) {
        if (scene.gunnerStage >= director::kBandArrives)
            drawing.figures->DrawHoistTube(scene, drawing.secondQuadric);
        if (scene.gunnerEpisode) {
            const int shown = scene.gunnerStage < director::kBandArrives ? 1 : 4;
            for (int i = 0; i < shown; ++i) {
                drawing.figures->GunnerModel(scene, scene.gunners[i], drawing.secondQuadric, jitter);
            }
        }
        drawing.figures->RivalModel(scene, drawing.picture, drawing.secondQuadric);
    }

    RobotDrawing robot;
    robot.mainQuadric = drawing.mainQuadric;
    // The robot goes on from where the gunners left the sequence, and a second half from where the
    // first stopped.
    robot.jitter = &jitter;
    robot.projector = drawing.projector;
    robot.geometry = drawing.geometry;
    robot.picture = drawing.picture;
    DrawRobot(scene, 0, robot);
    if (scene.sceneState == director::kRobotCut) DrawRobot(scene, 1, robot);
    glPopMatrix();
    return jitter;
}

}  // namespace models
