#include "editor/boardedit/worldinfo.h"

WorldInformation WorldInformation::Read(const clsZZTWorld& w) {
    WorldInformation i;
    w.GetWorldInfo1(i.Ammo, i.Gems, i.Keys, i.Health, i.Torches, i.TorchCycles, i.EnergyCycles);
    w.GetWorldInfo2(i.Score, i.FlagNames, i.TimePassed, i.Locked);
    i.Name = w.WorldName();
    return i;
}

void WorldInformation::WriteTo(clsZZTWorld& w) const {
    w.SetWorldInfo1(Ammo, Gems, Keys, Health, Torches, TorchCycles, EnergyCycles);
    w.SetWorldInfo2(Score, FlagNames, TimePassed, Locked);
    // Storing a name trims its spaces and pads it with NUL: an unchanged name keeps its bytes.
    if (Name != w.WorldName()) w.SetWorldName(Name);
}
