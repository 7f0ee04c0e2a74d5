#!/bin/sh
# Runs the editor's driver on a scratch copy of the game folder with the driver script below and
# checks what it printed and wrote: placing, dragging, copy, paste, delete, undo and redo; a map
# saved, loaded back and saved again byte for byte; a too new and a cut map refused with the world,
# the tools and the history kept; the layout written at the end and exit code 0; a terrain stroke
# raising the heightmap in one group, undone and redone, the vertex and a line trace following;
# the camera keys;
# mission conditions, materials and message pools edited and saved; every map-object mode walked through New,
# undo, redo, Delete and undo; the properties dialog cancelled and taken, and a trait reset over a
# selection; decals chosen in the tree, placed, turned, resized, cloned and deleted; the gallery
# loading five cells a frame; a prototype refused without a modification, then edited from the gallery through its editors and saved; a
# bridge's box, a fire child's smut patch, a physics geom, a wheel set, a door and a jump pad
# edited and saved; missing prototypes replaced; placed objects' dialogs cancelled without a trace
# in the saved map, also on the placed-objects fixture map; the every-kind map saved back to its
# bytes and its elements in every tool's list.
#   run_eddriver.sh <eddriver> <game folder> [--window <reference PNG>]
# With --window it runs on the window backend under a virtual X server and compares the last drawn frame with
# the reference (exits 77, skipped, without Xvfb).
set -u
xvfb="$(cd "$(dirname "$0")/../support" && pwd)/xvfb.sh"
driver=$1
game=$2
window=${3:-}
reference=${4:-}
if [ "$window" = "--window" ] && ! command -v Xvfb >/dev/null 2>&1; then
  echo "eddriver window test skipped: Xvfb is not installed"
  exit 77
fi
. "$(dirname "$0")/../support/scratch.sh"
scratch_folder dir run_eddriver /tmp/kv4-eddriver-XXXXXX
trap '[ -n "${KEEP_EDDRIVER:-}" ] || rm -rf "$dir"' EXIT
cp -r "$game/." "$dir/"
rm -f "$dir/kv4" "$dir/kv4.cfg" "$dir/logfile.txt"
cp "$driver" "$dir/eddriver"
mkdir -p "$dir/save" "$dir/base/Maps"
rm -f "$dir/base/UI/desktop.xml"
# The settings each part starts from (the program writes its own back at the end); $1 adds some.
settings() {
  printf "<config><var name='s_startupconsole' value='1'/><var name='z4_firststart' value='0'/><var name='s_language' value='en'/><var name='r_xres' value='1280'/><var name='r_yres' value='1024'/><var name='r_fullscreen' value='0'/><var name='p_showfps' value='0'/><var name='p_showtricount' value='0'/>%s</config>\n" "${1:-}" > "$dir/eddriver.cfg"
}
settings

# The script runs in two parts: the maps the second part refuses are made from the first's t1.
cat > "$dir/part1.txt" <<'EOF'
frames 3
state
expect "state: mode 1 tool scene objects 0 selected 0"
camera -1000 0 1800
menu "&Scripts" "Examples" "PlaceVeto"
frames 5
menu "&Scripts" "Examples" "FloorClicks"
frames 5
prototype mod:Prototypes/Objects/Misc/box.z4p
aim 150 600 0 left
frames 2
aim 150 -600 0 left
frames 2
aim -300 500 0 left
frames 2
aim -400 0 0 right
frames 2
state
expect "PlaceVeto: no object at -3"
expect "state undo: Place object|Place object"
expect "state: mode 1 tool scene objects 2 selected 0"
expect "state flags: hidden 3400E002 paused 0 snap 0 autosave 1 lights 0 placing 0"
aim -200 700 0 left
frames 2
expect "FloorClicks: floor clicked at -"
drag 150 -600 0 250 -300 0
frames 2
key ctrl+c
frames 2
aim 100 300 0
key ctrl+v
frames 2
key del
frames 2
state
expect "state undo: Place object|Place object|Move Object|Deselect:|Paste Objects|Delete object"
click Toolbar/Undo
frames 2
key ctrl+z
frames 2
key ctrl+z
frames 2
key ctrl+y
frames 2
state
expect "state undo: Place object|Place object|Move Object|Deselect:"
expect "state redo: Delete object|Paste Objects"
menu "&Map" "&Save map"
frames 3
file mod:/Maps/t1.z4m
frames 3
hash map
menu "&Map" "&Load map"
frames 3
answer no
frames 3
file mod:/Maps/t1.z4m
frames 5
state
expect "state undo: -"
expect "state redo: -"
hash map
menu "&Map" "&Save map"
frames 3
file mod:/Maps/t2.z4m
frames 3
quit
EOF
cat > "$dir/part2.txt" <<'EOF'
frames 3
menu "&Map" "&Load map"
frames 3
answer no
frames 3
file mod:/Maps/t1.z4m
frames 5
drag 150 600 0 200 800 0
frames 2
state
expect "state undo: Move Object"
hash map
menu "&Map" "&Load map"
frames 3
answer no
frames 3
file mod:/Maps/v260.z4m
frames 5
expect "?Invalid map version"
expect "Could not load map"
answer yes
frames 2
menu "&Map" "&Load map"
frames 3
answer no
frames 3
file mod:/Maps/cut.z4m
frames 5
expect "?Load scene failed"
expect "Could not load map"
answer yes
frames 2
state
expect "state undo: Move Object"
hash map
key ctrl+z
frames 2
menu "&Map" "&Save map"
frames 3
file mod:/Maps/t3.z4m
frames 3
SCREENSHOT
quit
EOF

# The terrain: F2, a raising drag over the ground in one group of five dabs, undone and redone,
# the vertex and a line trace at its centre following each step; a floor file
# one byte short refused, the heightmap kept; an exclude mask of four points, and a stroke across
# it leaves the samples inside as they were.
cat > "$dir/part3.txt" <<'EOF'
camera -1000 0 1800
key f2
frames 2
state
expect "state: mode 2"
hash heightmap
height 0 0
drag 0 -200 0 0 200 0
frames 2
state
expect "state undo: Raise Terrain"
expect "state undo parts: 5"
hash heightmap
height 0 0
key ctrl+z
frames 2
hash heightmap
height 0 0
key ctrl+y
frames 2
hash heightmap
height 0 0
menu "&Floor" "&Load floor"
frames 3
file mod:/Maps/short.z3tm
frames 3
expect "holds 526337 bytes, not the 526338 of 263169 samples; the heightmap is kept"
hash heightmap
click "Terrain/Masks"
frames 2
click "Masks/New"
frames 2
aim -550 -200 0 left
frames 2
aim -250 -200 0 left
frames 2
aim -250 200 0 left
frames 2
aim -550 200 0 left
frames 2
click "Masks/Exclude"
frames 2
click "Terrain/Masks"
frames 2
state
expect "state undo: Raise Terrain|Create mask|Edit Polygon: Add point|Edit Polygon: Add point|Edit Polygon: Insert point|Edit Polygon: Insert point"
hash heightmap -500 -150 -300 150
hash heightmap -500 -550 -300 -350
drag -400 -600 0 -400 600 0
frames 2
hash heightmap -500 -150 -300 150
hash heightmap -500 -550 -300 -350
quit
EOF

# The map-wide tables: a positive and a negative mission condition named and filled in; a new
# material, renamed to a name taken (red, the material keeps its old name) and then to a free
# one (black), saved to the modification's file, which reads back to the same table and saves
# to the same bytes; a message pool with two messages, the second edited. The map saved with
# them, loaded back with both and saved again to the same bytes.
cat > "$dir/part18.txt" <<'EOF'
frames 3
menu "&Edit" "&Mission conditions"
frames 2
click "Mission conditions/Add"
frames 1
click "Mission conditions/#Name"
key end
key backspace
key backspace
key backspace
key backspace
key backspace
key backspace
key backspace
type fire out
frames 1
click "Mission conditions/#Target"
type fires
frames 1
click "Mission conditions/Negatives"
frames 1
click "Mission conditions/Add"
frames 1
click "Mission conditions/#Name"
key end
key backspace
key backspace
key backspace
key backspace
key backspace
key backspace
key backspace
type dead
frames 1
click "Mission conditions/Positives"
frames 1
state
expect "state conditions: positive fire out negative dead"
menu "&Edit" "M&aterials"
frames 2
click "Materials/New"
frames 2
state
expect "|Unnamed black|"
click "Materials/Unnamed"
frames 1
key end
key backspace
key backspace
key backspace
key backspace
key backspace
key backspace
key backspace
type Wood
frames 1
state
expect "|Standard black|Wood red|Wood black"
expect "|Woo 1000.0 "
type s
frames 1
state
expect "|Standard black|Woods black|Wood black"
click "Materials/Save"
frames 2
hash file mod:Specs/materials.xml
materials
state
click "Materials/Save"
frames 2
hash file mod:Specs/materials.xml
menu "&Edit" "&Messages"
frames 2
click "Message Editor/Add pool"
frames 1
click "Message Editor/Add"
frames 1
click "Message Editor/Add"
frames 1
click "Message Editor/#Message"
key end
key backspace
key backspace
key backspace
key backspace
key backspace
key backspace
key backspace
type Keep back
frames 1
state
expect "state pools: Unnamed1 (Unnamed|Keep back) "
menu "&Map" "&Save map"
frames 3
file mod:/Maps/tables1.z4m
frames 3
menu "&Map" "&Load map"
frames 3
answer no
frames 3
file mod:/Maps/tables1.z4m
frames 5
state
expect "state conditions: positive fire out negative dead"
expect "state pools: Unnamed1 (Unnamed|Keep back) "
menu "&Map" "&Save map"
frames 3
file mod:/Maps/tables2.z4m
frames 3
quit
EOF

# On the window backend: a hill raised from above by three crossing strokes, seen from the side in
# the 3-D view and from above in the map overview, each against its stored picture.
cat > "$dir/part19.txt" <<'EOF'
frames 3
camera 0 0 4000 0 89 0
frames 2
key f2
frames 3
click "Terrain/#StrengthEdit"
key end
key backspace
key backspace
key backspace
key backspace
type 2500
key enter
frames 1
click "Terrain/#SizeEdit"
key end
key backspace
key home
type 8
key enter
frames 1
controls "#SizeEdit"
expect control "81" 
drag 0 -1500 0 0 1500 0
frames 2
drag -1500 0 0 1500 0 0
frames 2
drag 0 -500 0 0 500 0
frames 2
state
expect "state undo: Raise Terrain|Raise Terrain|Raise Terrain"
height 0 0
camera -6000 0 800 0 5 0
mouse 640 100
frames 5
HILLSHOT
key ctrl+shift+h
frames 5
state
expect "state windows: Toolbar|Terrain|Map overview"
OVERVIEWSHOT
quit
EOF

# The editor looks through the strategy camera: the arrow and page keys move it in its own frame
# (forward along its yaw, left, up), Shift with an arrow turns it.
cat > "$dir/part20.txt" <<'EOF'
frames 3
camera -1000 0 1800
frames 2
state
expect "state camera: strategy -1000 0 1800 turned 0 50 0"
key up
frames 2
state
key left
frames 2
state
key pageup
frames 2
state
key shift+left
frames 2
state
quit
EOF

# Every map-object mode in turn (F3 to F9 and their Shift forms): New, undo, redo, Delete and undo,
# the state after each step. A 3-point path renamed to its neighbour's name keeps the path mode
# with the box saying so, until it is named apart. A trigger shaped (three points, one dragged), raised and switched to
# vehicles, then deleted: its outline's steps leave the history with it (the drag's group stays,
# emptied), and undo and redo after the deletion reach nothing of it. Two streets apart: the car
# graph is not connected until one of them is switched to the water graph, and again after it is
# switched back.
cat > "$dir/part4.txt" <<'EOF'
frames 3
key f3
frames 3
state
expect "state: mode 128 tool base:/UI/Dialogs/trigger.xml"
click "Triggers/New"
frames 2
state
key ctrl+z
frames 2
state
key ctrl+y
frames 2
state
click "Triggers/Delete"
frames 2
state
key ctrl+z
frames 2
state
camera -1000 0 1800
frames 2
click "Triggers/New"
frames 2
aim 150 600 0 left
frames 2
aim -300 500 0 left
frames 2
aim -400 900 0 left
frames 2
drag -300 500 0 -200 400 0
frames 2
click "Triggers/+"
frames 2
click "Triggers/Vehicles"
frames 2
state
expect "state undo: Edit Polygon: Add point|Edit Polygon: Add point|Edit Polygon: "
expect "|Move Polygon-Points"
expect "state elements: triggers 1 "
click "Triggers/Delete"
frames 2
state
expect "state undo: Move Polygon-Points"
expect "state elements: triggers 0 "
key ctrl+z
frames 2
key ctrl+y
frames 2
key ctrl+z
frames 2
state
expect "state undo: -"
expect "state redo: Move Polygon-Points"
expect "state elements: triggers 0 "
key shift+f3
frames 3
state
expect "state: mode 4096 tool base:/UI/Dialogs/WaitingEditor.xml"
click "Waiting Points/New"
frames 2
state
key ctrl+z
frames 2
state
key ctrl+y
frames 2
state
click "Waiting Points/Delete"
frames 2
state
key ctrl+z
frames 2
state
key f4
frames 3
state
expect "state: mode 4 tool base:/UI/Dialogs/liquid.xml"
click "Liquids/New"
frames 2
state
key ctrl+z
frames 2
state
key ctrl+y
frames 2
state
click "Liquids/Delete"
frames 2
state
key ctrl+z
frames 2
state
key shift+f4
frames 3
state
expect "state: mode 2048 tool base:/UI/Dialogs/detailpoly.xml"
click "DetailPolygons/New"
frames 2
state
key ctrl+z
frames 2
state
key ctrl+y
frames 2
state
click "DetailPolygons/Delete"
frames 2
state
key ctrl+z
frames 2
state
key f5
frames 3
state
expect "state: mode 8 tool base:/UI/Dialogs/vobject.xml"
click "Virtual objects/New"
frames 2
state
key ctrl+z
frames 2
state
key ctrl+y
frames 2
state
click "Virtual objects/Delete"
frames 2
state
key ctrl+z
frames 2
state
key shift+f5
frames 3
state
expect "state: mode 8192 tool base:/UI/Dialogs/ambientpoly.xml"
click "AmbientPolygons/New"
frames 2
state
key ctrl+z
frames 2
state
key ctrl+y
frames 2
state
click "AmbientPolygons/Delete"
frames 2
state
key ctrl+z
frames 2
state
key f6
frames 3
state
expect "state: mode 16 tool base:/UI/Dialogs/burning.xml"
click "Fire-Objects/New"
frames 2
state
expect "state undo: Create fire object"
expect " fires 1 "
key ctrl+z
frames 2
state
expect " fires 0 "
key ctrl+y
frames 2
state
expect " fires 1 "
click "Fire-Objects/Delete"
frames 2
state
expect "state undo: Create fire object|Delete fire object"
expect " fires 0 "
key ctrl+z
frames 2
state
expect " fires 1 "
key shift+f6
frames 3
state
expect "state: mode 16384 tool base:/UI/Dialogs/BridgeIpEditor.xml"
click "Bridge Install Points/New"
frames 2
state
key ctrl+z
frames 2
state
key ctrl+y
frames 2
state
click "Bridge Install Points/Delete"
frames 2
state
key ctrl+z
frames 2
state
key f7
frames 3
state
expect "state: mode 32 tool base:/UI/Dialogs/path.xml"
click "Paths/New"
frames 2
state
key ctrl+z
frames 2
state
key ctrl+y
frames 2
state
click "Paths/Delete"
frames 2
state
key ctrl+z
frames 2
state
click "Paths/New"
frames 2
aim 150 600 0 left
frames 2
aim -300 500 0 left
frames 2
aim -400 900 0 left
frames 2
click "Paths/Unnamed1"
frames 1
key end
key backspace
type 0
key enter
frames 2
state
expect "state undo: Create Path|Create Path|Edit Polygon: Add point|Edit Polygon: Add point|Edit Polygon: Add point"
expect "state paths: Unnamed0|Unnamed0"
key shift+f7
frames 3
state
expect "state: mode 32 tool base:/UI/Dialogs/path.xml"
answer yes
frames 2
click "Paths/Unnamed0"
frames 1
key end
key backspace
key backspace
key backspace
key backspace
key backspace
key backspace
key backspace
key backspace
type Route
key enter
frames 2
state
expect "state paths: Unnamed0|Route"
key shift+f7
frames 3
state
expect "state: mode 256 tool base:/UI/Dialogs/street.xml"
click "Street editor/New"
frames 2
state
key ctrl+z
frames 2
state
key ctrl+y
frames 2
state
click "Street editor/Delete"
frames 2
state
key ctrl+z
frames 2
state
click "Street editor/New"
frames 2
aim 150 600 0 left
frames 2
aim -300 500 0 left
frames 2
click "Street editor/New"
frames 2
aim 150 -600 0 left
frames 2
aim -400 0 0 left
frames 2
state
expect "state streets: car 3 water 0"
rfCheckStreets
frames 2
expect "StreetCheck ST_CARSTREET failed: nodes not connected"
click "Street editor/Waterstreet"
frames 2
state
expect "state streets: car 2 water 1"
rfCheckStreets
frames 2
expect "StreetCheck ST_CARSTREET succeded"
click "Street editor/Carstreet"
frames 2
state
expect "state streets: car 3 water 0"
rfCheckStreets
frames 2
expect "StreetCheck ST_CARSTREET failed: nodes not connected"
key f8
frames 3
state
expect "state: mode 65536 tool base:/UI/Dialogs/decals.xml"
key shift+f8
frames 3
state
expect "state: mode 32768 tool base:/UI/Dialogs/stoppoint.xml"
click "Stopping Points/New"
frames 2
state
key ctrl+z
frames 2
state
key ctrl+y
frames 2
state
click "Stopping Points/Delete"
frames 2
state
key ctrl+z
frames 2
state
key f9
frames 3
state
expect "state: mode 512 tool base:/UI/Dialogs/spawn.xml"
click "Spawns/New"
frames 2
state
key ctrl+z
frames 2
state
key ctrl+y
frames 2
state
click "Spawns/Delete"
frames 2
state
key ctrl+z
frames 2
state
quit
EOF

# The street mode on the small map; in the window its picture is compared with the street
# reference.
cat > "$dir/part5.txt" <<'EOF'
frames 3
menu "&Map" "&Load map"
frames 3
answer no
frames 3
file mod:/Maps/tiny.z4m
frames 5
camera -13000 -2500 2000 0 30 0
frames 3
key shift+f7
frames 3
state
expect "state: mode 256 tool base:/UI/Dialogs/street.xml"
STREETSHOT
quit
EOF

# Placed objects: four boxes selected by a rectangle. The properties dialog (Ctrl+P) with a name
# typed and a burn status switched, cancelled: everything as before, nothing in the history. Again
# with the traits editor cancelled and Ok: only the name stays. Reset Traits (Ctrl+Shift+R) puts a
# name prefix on all four.
cat > "$dir/part6.txt" <<'EOF'
frames 3
camera -1000 0 1800
prototype mod:Prototypes/Objects/Misc/box.z4p
aim 0 600 0 left
frames 2
aim 200 600 0 left
frames 2
aim 0 800 0 left
frames 2
aim 200 800 0 left
frames 2
prototype none
drag -200 400 0 400 1000 0
frames 2
state
expect "state: mode 1 tool scene objects 4 selected 4"
expect "state names: Unnamed 1|Unnamed 1|Unnamed 1|Unnamed 1"
hash map
key ctrl+p
frames 3
click "Object Properties/Unnamed"
frames 1
type Crate
frames 1
click "Object Properties/Fullburned"
frames 2
state
expect "state names: UnnamedCrate 4|Unnamed 1|Unnamed 1|Unnamed 1"
click "Object Properties/Cancel"
frames 2
state
expect "state undo: Place object|Place object|Place object|Place object"
expect "state redo: -"
expect "state names: Unnamed 1|Unnamed 1|Unnamed 1|Unnamed 1"
hash map
key ctrl+p
frames 3
click "Object Properties/Unnamed"
frames 1
type Crate
frames 1
click "Object Properties/Traits..."
frames 3
click "Cancel"
frames 2
click "Object Properties/Ok"
frames 2
state
expect "state undo: Place object|Place object|Place object|Place object"
expect "state names: UnnamedCrate 1|Unnamed 1|Unnamed 1|Unnamed 1"
key ctrl+shift+r
frames 3
choose "Reset Traits" "Object: Name prefix s1"
frames 2
click "Reset Traits/Execute"
frames 2
state
expect "state undo: Place object|Place object|Place object|Place object"
expect "state names: s1_UnnamedCrate 1|s1 1|s1 1|s1 1"
quit
EOF

# Decals: a texture chosen in the tree, two placed and the one under the mouse dropped; one
# turned with snapped angles by a right drag, made wider twice (its aspect kept), undone and redone;
# both taken by a rectangle, cloned and deleted; undo after the deletion reaches nothing deleted.
cat > "$dir/part7.txt" <<'EOF'
frames 3
camera -1000 0 1800
key f8
frames 3
state
expect "state: mode 65536 tool base:/UI/Dialogs/decals.xml"
click "Toolbar/Snap Angles"
frames 2
choose "Decals" "Roads/lane.dds"
frames 2
aim 0 600 0 left
frames 2
aim 400 600 0 left
frames 2
aim -400 0 0 right
frames 2
state
expect " decals 2 "
expect "state decals: mod:/Textures/Decals/Roads/lane.dds 64x64 0|mod:/Textures/Decals/Roads/lane.dds 64x64 0"
aim 0 600 0 left
frames 2
drag 150 600 0 -150 640 0 right
frames 2
state
expect "state undo: Edit Decal"
expect "state decals: mod:/Textures/Decals/Roads/lane.dds 64x64 90|mod:/Textures/Decals/Roads/lane.dds 64x64 0"
click "Decals/#WP"
frames 2
click "Decals/#WP"
frames 2
state
expect "state undo: Edit Decal|Edit Decal|Edit Decal"
expect "state decals: mod:/Textures/Decals/Roads/lane.dds 128x128 90|mod:/Textures/Decals/Roads/lane.dds 64x64 0"
key ctrl+z
frames 2
key ctrl+z
frames 2
state
expect "state redo: Edit Decal|Edit Decal"
expect "state decals: mod:/Textures/Decals/Roads/lane.dds 64x64 90|mod:/Textures/Decals/Roads/lane.dds 64x64 0"
key ctrl+y
frames 2
state
expect "state decals: mod:/Textures/Decals/Roads/lane.dds 96x96 90|mod:/Textures/Decals/Roads/lane.dds 64x64 0"
drag -300 300 0 700 900 0
frames 2
click "Decals/Clone"
frames 2
state
expect " decals 4 "
expect "state decals: mod:/Textures/Decals/Roads/lane.dds 96x96 90|mod:/Textures/Decals/Roads/lane.dds 64x64 0|mod:/Textures/Decals/Roads/lane.dds 96x96 90|mod:/Textures/Decals/Roads/lane.dds 64x64 0"
click "Decals/Delete"
frames 2
state
expect " decals 2 "
key ctrl+z
frames 2
state
expect "state undo: Edit Decal|Edit Decal|Edit Decal"
expect " decals 2 "
expect "state decals: mod:/Textures/Decals/Roads/lane.dds 96x96 90|mod:/Textures/Decals/Roads/lane.dds 64x64 0"
quit
EOF

# Prototypes without a modification: the "Misc" page's cells load five a frame under the loading
# window, which ends when the page is full; opening the box from the gallery and New are refused
# with the box that says so, and the box's file stays.
cat > "$dir/part8a.txt" <<'EOF'
frames 3
key f1
frames 3
choose "#Grouplist" "Misc"
gallery 4
frames 10
hash file mod:Prototypes/Objects/Misc/box.z4p
click "Prototypes/Box"
frames 2
click "Prototypes/Box" double
frames 3
state
expect "state windows: Not editing a mod package"
expect "state message: Please select a modification package first."
answer yes
frames 2
click "Prototypes/New"
frames 3
state
expect "state windows: Not editing a mod package"
answer yes
frames 2
hash file mod:Prototypes/Objects/Misc/box.z4p
quit
EOF

# Prototypes in development mode: the box armed from the gallery and opened by a double click; its
# placement, a trait and two commands (the second moved up); a box child dragged and named "lid";
# a light chosen and the corner under the press dragged along the ground, the other three kept,
# then cancelled (the file stays); Ok writes the file, which reads back with all of it
# and saves to the same bytes. A group "../x" is refused, "Test" is made with a new prototype.
cat > "$dir/part8.txt" <<'EOF'
frames 3
key f1
frames 3
choose "#Grouplist" "Misc"
frames 10
click "Prototypes/Box"
frames 2
state
expect "placing 1"
reread mod:Prototypes/Objects/Misc/box.z4p
expect "reread: placement 3 flags 00000014 commands Pickup children -"
click "Prototypes/Box" double
frames 3
state
expect "state windows: Toolbar|Prototype|Prototypes"
front Prototype
frames 1
click "Prototype/Axis aligned"
frames 1
click "Prototype/Traits"
frames 3
click "Traits Editor/~Cutable"
frames 1
click "Traits Editor/Ok"
frames 2
click "Prototype/Commands"
frames 3
click "Command Editor/#NewCommand"
type Climb
click "Command Editor/Add new"
frames 1
click "Command Editor/#NewCommand"
key end
key backspace
key backspace
key backspace
key backspace
key backspace
type Lift
click "Command Editor/Add new"
frames 1
choose "#AssignedList" "Lift"
frames 1
click "Command Editor/Up"
frames 1
click "Command Editor/Ok"
frames 2
front Prototype
frames 1
click "Prototype/Children"
frames 3
choose "#ProtoGroupList" "Misc"
frames 1
choose "#ProtoList" "Box"
frames 1
click "Prototype-Childs/Add child"
frames 2
dragon "%ChildEditorView" 256 192 306 192
frames 2
click "Prototype-Childs/#ChildName"
type lid
key enter
frames 1
click "Prototype-Childs/Ok"
frames 2
front Prototype
frames 1
hash file mod:Prototypes/Objects/Misc/box.z4p
click "Prototype/Lights"
frames 3
choose "Lights" "Light 0"
frames 2
state
expect "state light: corners -40.00 -40.00 0.00 40.00 -40.00 0.00 40.00 40.00 0.00 -40.00 40.00 0.00"
dragon "Lights/View" 200 150 240 170
frames 2
state
click "Lights/Cancel"
frames 2
hash file mod:Prototypes/Objects/Misc/box.z4p
front Prototype
frames 1
click "Prototype/Ok"
frames 3
state
expect "state windows: Toolbar|Prototypes"
hash file mod:Prototypes/Objects/Misc/box.z4p
reread mod:Prototypes/Objects/Misc/box.z4p
expect "reread: placement 1 flags 00000214 commands Pickup|Lift|Climb children lid "
hash file mod:Prototypes/Objects/Misc/box.z4p
click "Prototypes/New group"
frames 2
click "#Name"
type ../x
click "#Ok"
frames 2
state
expect "Could not create group"
expect "state message: Could not create group!"
answer yes
frames 2
click "Prototypes/New group"
frames 2
click "#Name"
type Test
click "#Ok"
frames 2
choose "#Grouplist" "Test"
frames 3
click "Prototypes/New"
frames 3
file mod:Prototypes/Objects/Test/made.z4p
frames 3
hash file mod:Prototypes/Objects/Test/made.z4p
quit
EOF

# Part editors in development mode: the bridge's box made 2 wider and dragged; a fire child added
# to the bridge, in the smut patch mode its centre dragged up (Alt), its target down (Alt and
# Shift) and its ray radius right-dragged to 300; Ok and the prototype's Ok: the file reads back
# with the box and a patch of 3 to 5 cells a side, its records as long as the ".smu" file, and
# saves to the same bytes. The crate's physics description taken twice with nothing edited (the
# geoms stay as they were), then a geom added and widened twice: one more, 8 wider.
cat > "$dir/part9.txt" <<'EOF'
frames 3
key f1
frames 3
choose "#Grouplist" "Bridges"
frames 10
click "Prototypes/Bridge"
frames 2
state
expect "placing 1"
click "Prototypes/Bridge" double
frames 3
state
# The list keeps or loses the front to the opened window with the frames' timing (the sanitizer
# build): the order is left open, and the front below fails unless the window is shown.
expect "state windows: Toolbar|Prototype"
front Prototype
front Prototype
frames 1
click "Prototype/Bridge"
frames 3
click "#Width+"
frames 1
click "#Width+"
frames 1
controls "#WidthE"
expect "402.00"
dragon "%BridgeEditorView" 210 160 260 160
frames 2
click "Edit Bridge/Ok"
frames 2
front Prototype
frames 1
click "Prototype/Fire children"
frames 3
click "#AddFireChild"
frames 2
click "Prototype Fire-Childs/Smut Patch"
frames 2
state
expect "state fire child: centre 0 0 0 target 0 0 0 radius 100"
hold alt
dragon "%FireChildView" 256 380 256 20
frames 2
hold shift
dragon "%FireChildView" 256 200 256 260
frames 2
release shift
release alt
frames 1
dragon "%FireChildView" 100 100 500 100 right
frames 2
state
expect " radius 300"
click "Prototype Fire-Childs/Preview"
frames 3
SMUTSHOT
click "Prototype Fire-Childs/Ok"
frames 3
front Prototype
frames 1
click "Prototype/Ok"
frames 3
hash file mod:Prototypes/Objects/Bridges/bridge01.z4p
reread mod:Prototypes/Objects/Bridges/bridge01.z4p
hash file mod:Prototypes/Objects/Bridges/bridge01.z4p
hash file mod:Prototypes/Objects/Bridges/bridge01.smu
choose "#Grouplist" "Misc"
frames 10
reread mod:Prototypes/Objects/Misc/crate.z4p
click "Prototypes/Crate" double
frames 3
front Prototype
frames 1
click "Prototype/Physics"
frames 3
click "#Button_Ok"
frames 2
front Prototype
frames 1
click "Prototype/Ok"
frames 3
reread mod:Prototypes/Objects/Misc/crate.z4p
click "Prototypes/Crate" double
frames 3
front Prototype
frames 1
click "Prototype/Physics"
frames 3
click "#Button_Ok"
frames 2
front Prototype
frames 1
click "Prototype/Ok"
frames 3
reread mod:Prototypes/Objects/Misc/crate.z4p
click "Prototypes/Crate" double
frames 3
front Prototype
frames 1
click "Prototype/Physics"
frames 3
click "#GeomAdd"
frames 1
click "#Width+"
frames 1
click "#Width+"
frames 3
GEOMSHOT
click "#Button_Ok"
frames 2
front Prototype
frames 1
click "Prototype/Ok"
frames 3
hash file mod:Prototypes/Objects/Misc/crate.z4p
reread mod:Prototypes/Objects/Misc/crate.z4p
hash file mod:Prototypes/Objects/Misc/crate.z4p
quit
EOF

# The missing-prototype fixture map: after its load the replacer asks about "gone.z4p"; deleting
# all its objects leaves the one of the other missing prototype, which it asks about next.
cat > "$dir/part10.txt" <<'EOF'
frames 3
menu "&Map" "&Load map"
frames 3
answer no
frames 3
file mod:/Maps/gone.z4m
frames 5
state
expect "state: mode 1 tool scene objects 4 selected 0"
expect "state windows: Map load error|Replace missing prototype"
click "Replace missing prototype/Delete all objects of this prototype"
frames 1
click "Replace missing prototype/Execute"
frames 3
state
expect "state: mode 1 tool scene objects 1 selected 0"
expect "state windows: Map load error|Replace missing prototype"
controls "#missing"
expect "Missing: mod:Prototypes/ Objects/ Misc/ other.z4p"
quit
EOF

# Vehicle and house parts in development mode: the car gets a wheel set on its first wheel and all
# its wheels dragged as a group (Ctrl); the shop a new door opened at 90 degrees with the action
# "Open" (16) and its jump pad dragged; each file reads back and saves to the same bytes.
cat > "$dir/part11.txt" <<'EOF'
frames 3
key f1
frames 3
click "Prototypes/Vehicles"
frames 2
choose "#Grouplist" "Civil"
frames 10
reread mod:Prototypes/Vehicles/Civil/car.z4p
hash file mod:Prototypes/Vehicles/Civil/car.z4p
click "Prototypes/Car" double
frames 3
front Prototype
frames 1
click "Prototype/Children"
frames 3
click "Vehicle-Editor/Wheels"
frames 2
choose "#WheelList" "Car wheel"
frames 1
choose "#WheelPrototypeList" "Car wheel"
frames 1
click "Vehicle-Editor/Add wheel set"
frames 2
hold ctrl
dragon "%VehicleEditorView" 256 192 306 192
frames 2
release ctrl
frames 1
state
expect "state undo: Move vehicle-part"
click "Vehicle-Editor/Ok"
frames 2
front Prototype
frames 1
click "Prototype/Ok"
frames 3
hash file mod:Prototypes/Vehicles/Civil/car.z4p
reread mod:Prototypes/Vehicles/Civil/car.z4p
expect "reread: wheels 8 "
hash file mod:Prototypes/Vehicles/Civil/car.z4p
frames 3
click "Prototypes/Houses"
frames 2
choose "#Grouplist" "_OpenHouses"
frames 10
reread mod:Prototypes/OpenHouses/Shop/shop_floor.z4p
click "Prototypes/Shop" double
frames 3
state
front Prototype
frames 1
click "Prototype/Children"
frames 3
state
click "#EditDoors"
frames 2
choose "#DoorPrototypeList" "Shop door"
frames 1
click "#AddDoor"
frames 2
click "House-Editor/Open"
frames 1
frames 2
dragon "%HouseEditorView" 256 192 316 192
frames 2
click "#JumppadList/jumppad"
frames 1
dragon "%HouseEditorView" 256 192 316 192
frames 2
state
expect "|Move house-part|Move house-part"
click "House-Editor/Ok"
frames 2
front Prototype
frames 1
click "Prototype/Ok"
frames 3
hash file mod:Prototypes/OpenHouses/Shop/shop_floor.z4p
reread mod:Prototypes/OpenHouses/Shop/shop_floor.z4p
expect "reread: doors 5 "
expect "|angle 90 action 16 jumppad 1 "
hash file mod:Prototypes/OpenHouses/Shop/shop_floor.z4p
quit
EOF

# Placed objects' dialogs: a crate's child and light switched and a burn status tried, then
# Cancel; a car's wreck switched in its traits editor, cancelled; a person's traits taken with Ok.
# The map saved before and after is the same.
cat > "$dir/part12.txt" <<'EOF'
frames 3
camera -1000 0 1800
prototype mod:Prototypes/Objects/Misc/crate.z4p
aim 0 800 0 left
frames 2
prototype mod:Prototypes/Vehicles/Civil/car.z4p
aim 500 800 0 left
frames 2
prototype mod:Prototypes/Persons/Civil/civilian.z4p
aim -400 800 0 left
frames 2
prototype none
frames 1
menu "&Map" "&Save map"
frames 3
file mod:/Maps/props1.z4m
frames 3
aim 0 800 0 left
frames 2
key ctrl+p
frames 3
click "Object Properties/~Crate lid N"
frames 1
click "Object Properties/~Light 0 NH"
frames 1
click "Object Properties/Fullburned"
frames 2
state
expect "state names: Unnamed 4|"
click "Object Properties/Cancel"
frames 2
state
expect "state names: Unnamed 1|"
aim 500 800 0 left
frames 2
key ctrl+p
frames 3
click "Object Properties/Traits..."
frames 3
click "Traits Editor/Wreck"
frames 1
click "Traits Editor/Cancel"
frames 2
click "Object Properties/Cancel"
frames 2
aim -400 800 0 left
frames 2
key ctrl+p
frames 3
click "Object Properties/Traits..."
frames 3
state
click "Traits Editor/Ok"
frames 2
click "Object Properties/Cancel"
frames 2
state
expect "state undo: Place object|Place object|Place object"
menu "&Map" "&Save map"
frames 3
file mod:/Maps/props2.z4m
frames 3
quit
EOF

# The map with two of every kind of element: loaded (its two paths named apart only by case
# bring the path mode with its box), saved, loaded from the copy and saved again: both copies are
# the bundled file's bytes.
cat > "$dir/part13.txt" <<'EOF'
frames 3
menu "&Map" "&Load map"
frames 3
answer no
frames 3
file mod:/Maps/editorall.z4m
frames 5
state
expect "state elements: triggers 2 waiting 2 liquids 2 detail 2 virtual 2 ambient 2 fires 2 bridges 2 paths 2 streets 2 decals 2 stops 2 spawns 2"
expect "state message: Two paths use the same name!"
answer yes
frames 2
state
menu "&Map" "&Save map"
frames 3
file mod:/Maps/all1.z4m
frames 3
menu "&Map" "&Load map"
frames 3
answer no
frames 3
file mod:/Maps/all1.z4m
frames 5
state
answer yes
frames 2
menu "&Map" "&Save map"
frames 3
file mod:/Maps/all2.z4m
frames 3
quit
EOF

# The placed-objects fixture map: the house's chimney and a lamp switched and its burn status set
# to half burned in the properties dialog, then Cancel; the person's traits taken with Ok; the
# car's wreck switched in its traits editor, cancelled: nothing in the history and the map saved
# before and after is the same, the person enclosed in the car included. Four objects taken with
# Ctrl get the name prefix from Reset Traits.
cat > "$dir/part14.txt" <<'EOF'
frames 3
menu "&Map" "&Load map"
frames 3
answer no
frames 3
file mod:/Maps/objects.z4m
frames 5
state
expect "state: mode 1 tool scene objects 5 selected 0"
expect "state names:  1| 1| 1|Anna 1|blue car 1"
menu "&Map" "&Save map"
frames 3
file mod:/Maps/objects1.z4m
frames 3
camera -1000 0 1800
frames 2
hash map
aim 0 1600 300 left
frames 2
key ctrl+p
frames 3
click "Object Properties/~Chimney N"
frames 1
click "Object Properties/~Light 0 NH"
frames 1
click "Object Properties/Halfburned"
frames 2
state
expect "state names:  1| 1| 2|Anna 1|blue car 1"
click "Object Properties/Cancel"
frames 2
state
expect "state undo: -"
expect "state names:  1| 1| 1|Anna 1|blue car 1"
hash map
aim -400 800 10 left
frames 2
key ctrl+p
frames 3
click "Object Properties/Traits..."
frames 3
state
click "Traits Editor/Ok"
frames 2
click "Object Properties/Cancel"
frames 2
aim 600 800 70 left
frames 2
key ctrl+p
frames 3
click "Object Properties/Traits..."
frames 3
state
click "Traits Editor/Wreck"
frames 1
click "Traits Editor/Cancel"
frames 2
click "Object Properties/Cancel"
frames 2
state
expect "state undo: -"
hash map
menu "&Map" "&Save map"
frames 3
file mod:/Maps/objects2.z4m
frames 3
aim 0 600 50 left
frames 2
hold ctrl
aim 200 600 50 left
frames 2
aim -400 800 10 left
frames 2
aim 600 800 70 left
frames 2
release ctrl
frames 1
state
expect "selected 4"
key ctrl+shift+r
frames 3
choose "Reset Traits" "Object: Name prefix s1"
frames 2
click "Reset Traits/Execute"
frames 2
state
expect "state names: s1_ 1|s1_ 1| 1|s1_Anna 1|s1_blue car 1"
expect "state undo: -"
quit
EOF

# The map with two of every kind of element again: its two paths named apart, then every tool's
# list shows the fixture's two elements of its kind.
cat > "$dir/part15.txt" <<'EOF'
frames 3
menu "&Map" "&Load map"
frames 3
answer no
frames 3
file mod:/Maps/editorall.z4m
frames 5
answer yes
frames 2
click "Paths/patrol"
frames 1
key end
type 2
key enter
frames 2
key f3
frames 3
controls "Triggers"
key shift+f3
frames 3
controls "Waiting Points"
key f4
frames 3
controls "Liquids"
key shift+f4
frames 3
controls "DetailPolygons"
key f5
frames 3
controls "Virtual objects"
key shift+f5
frames 3
controls "AmbientPolygons"
key f6
frames 3
controls "Fire-Objects"
key shift+f6
frames 3
controls "Bridge Install Points"
key f7
frames 3
controls "Paths"
key shift+f7
frames 3
controls "Street editor"
key f8
frames 3
controls "Decals"
key shift+f8
frames 3
controls "Stopping Points"
key f9
frames 3
controls "Spawns"
quit
EOF

# A new modification: no name, "../x" and "a/b" refused with the dialog's boxes, then "Test Mod"
# made with its folders and description; the switch to it declined.
cat > "$dir/part16.txt" <<'EOF'
frames 3
menu "M&odifications" "Create a new mod..."
frames 2
state
click "#Create"
frames 2
state
expect "state message: Please enter a name for the new modification"
answer yes
frames 2
click "#Name"
type ../x
click "#Create"
frames 2
state
expect "is not a valid modification name"
answer yes
frames 2
click "#Name"
key end
key backspace
key backspace
key backspace
key backspace
type a/b
click "#Create"
frames 2
state
expect "is not a valid modification name"
answer yes
frames 2
click "#Name"
key end
key backspace
key backspace
key backspace
type Test Mod
click "#Create"
frames 3
state
answer no
frames 2
state
quit
EOF

# Map properties (Shift+F9): the fog and rain steppers, the time of day set to 18, a camera
# location captured and renamed, then found under its new name only; Ok. Reopened, changed and
# cancelled: the values taken before are back. Saved, loaded and saved again: the same bytes, the
# time of day and the location kept.
cat > "$dir/part17.txt" <<'EOF'
frames 3
camera -1000 0 1800
key shift+f9
frames 3
click "#FP"
frames 1
click "#FP"
frames 1
click "#RP"
frames 1
controls "#Fog"
expect "0.04"
controls "#Rain"
expect "0.02"
click "#MapTimeHour"
key end
key backspace
key backspace
type 18
key enter
frames 1
click "#GotoTime"
frames 2
camera 500 300 900
frames 1
click "#CaptureCamLocation"
frames 2
controls "#CamLocations"
click "#EditCamLocation"
key end
key backspace
key backspace
key backspace
key backspace
key backspace
key backspace
key backspace
key backspace
key backspace
key backspace
type bridge view
key enter
frames 2
controls "#CamLocations"
expect "  item "bridge view""
click "Map properties/Ok"
frames 2
camera -1000 0 1800
location bridge view
expect "location bridge view: found"
location Unnamed0
expect "location Unnamed0: not found"
key shift+f9
frames 3
controls "#Fog"
expect "0.04"
controls "#MapTimeHour"
expect "18"
click "#FP"
frames 1
click "#SNP"
frames 1
controls "#Fog"
expect "0.06"
click "Map properties/Cancel"
frames 2
key shift+f9
frames 3
controls "#Fog"
expect "0.04"
controls "#Snow"
expect "0.00"
click "Map properties/Cancel"
frames 2
menu "&Map" "&Save map"
frames 3
file mod:/Maps/weather1.z4m
frames 3
menu "&Map" "&Load map"
frames 3
answer no
frames 3
file mod:/Maps/weather1.z4m
frames 5
key shift+f9
frames 3
controls "#MapTimeHour"
expect "18"
controls "#Fog"
expect "0.04"
click "Map properties/Cancel"
frames 2
location bridge view
expect "location bridge view: found"
menu "&Map" "&Save map"
frames 3
file mod:/Maps/weather2.z4m
frames 3
quit
EOF

run() {
  if [ "$window" = "--window" ]; then
    (cd "$dir" && XDG_RUNTIME_DIR="$dir" KV4_VIDEO=window ALSOFT_DRIVERS=null timeout 300 \
       sh "$xvfb" "-screen 0 1280x1024x24" ./eddriver -editor < "$1" > "$2" 2>&1)
  else
    (cd "$dir" && XDG_RUNTIME_DIR="$dir" KV4_VIDEO=null ALSOFT_DRIVERS=null timeout 300 \
       ./eddriver -editor < "$1" > "$2" 2>&1)
  fi
}

fail=0
check() {
  if ! grep -q -F -- "$2" "$dir/$1"; then
    echo "missing in $1: $2"
    fail=1
  fi
}

if [ "$window" = "--window" ]; then
  sed -i "s|^SCREENSHOT\$|screenshot last.png $reference|" "$dir/part2.txt"
else
  sed -i "/^SCREENSHOT\$/d" "$dir/part2.txt"
fi
if [ "$window" = "--window" ]; then
  sed -i "s|^STREETSHOT\$|screenshot street.png $(dirname "$reference")/eddriver_street.png|" "$dir/part5.txt"
  sed -i "s|^SMUTSHOT\$|screenshot smut.png $(dirname "$reference")/eddriver_smut.png|" "$dir/part9.txt"
  sed -i "s|^GEOMSHOT\$|screenshot geoms.png $(dirname "$reference")/eddriver_geoms.png|" "$dir/part9.txt"
  sed -i "s|^HILLSHOT\$|screenshot hill.png $(dirname "$reference")/eddriver_hill.png 340 200 600 400|" "$dir/part19.txt"
  sed -i "s|^OVERVIEWSHOT\$|screenshot overview.png $(dirname "$reference")/eddriver_overview.png 600 480 80 80|" "$dir/part19.txt"
else
  sed -i "/^STREETSHOT\$/d" "$dir/part5.txt"
  sed -i "/^SMUTSHOT\$/d; /^GEOMSHOT\$/d" "$dir/part9.txt"
fi
run part1.txt out1.txt
code=$?
if [ $code -ne 0 ]; then echo "the first part ended with $code"; cat "$dir/out1.txt"; exit 1; fi
maps="$dir/base/Maps"
[ -f "$maps/t1.z4m" ] && [ -f "$maps/t2.z4m" ] || { echo "t1 or t2 not written"; ls "$maps"; cat "$dir/out1.txt"; exit 1; }
cmp -s "$maps/t1.z4m" "$maps/t2.z4m" || { echo "t2 differs from t1"; fail=1; }
first=$(od -A n -t x1 -N 8 "$maps/t2.z4m" | tr -s ' ' | sed 's/^ //')
[ "$first" = "56 49 33 4d 03 01 00 00" ] || { echo "t2 begins with $first"; fail=1; }
# The world loaded back is the world saved.
hashes=$(grep '^hash map: ' "$dir/out1.txt" | cut -d' ' -f3 | uniq | wc -l)
[ "$hashes" -eq 1 ] || { echo "the map loaded back holds other objects"; grep '^hash map' "$dir/out1.txt"; fail=1; }
[ -f "$dir/base/UI/desktop.xml" ] || { echo "no layout written"; fail=1; }
iconv -f UTF-16 -t UTF-8 "$dir/base/UI/desktop.xml" 2>/dev/null | grep -q "<window name=\"History\"" || { echo "the layout names no window"; fail=1; }

# A map of version 260 and one cut in its scene block.
/usr/bin/python3 - "$maps" <<'PY' || exit 1
import sys
folder = sys.argv[1]
data = open(folder + "/t1.z4m", "rb").read()
open(folder + "/v260.z4m", "wb").write(data[:4] + (260).to_bytes(4, "little") + data[8:])
open(folder + "/cut.z4m", "wb").write(data[:len(data) // 2])
PY
run part2.txt out2.txt
code=$?
if [ $code -ne 0 ]; then echo "the second part ended with $code"; cat "$dir/out2.txt"; exit 1; fi
# The refusals kept the world: the same objects before and after them.
hashes=$(grep '^hash map: ' "$dir/out2.txt" | cut -d' ' -f3 | uniq | wc -l)
[ "$hashes" -eq 1 ] || { echo "a refused map changed the world"; grep '^hash map' "$dir/out2.txt"; fail=1; }
cmp -s "$maps/t1.z4m" "$maps/t3.z4m" || { echo "t3 differs from t1"; fail=1; }
if [ "$window" = "--window" ]; then
  [ -f "$dir/last.png" ] || { echo "no screenshot"; fail=1; }
  check out2.txt "screenshot: last.png"
fi
if [ "$window" != "--window" ]; then
  head -c 526337 /dev/zero > "$maps/short.z3tm"
  run part3.txt out3.txt
  code=$?
  if [ $code -ne 0 ]; then echo "the terrain part ended with $code"; cat "$dir/out3.txt"; exit 1; fi
  heights=$(grep '^hash heightmap: .* samples 263169$' "$dir/out3.txt" | cut -d' ' -f3 | tr '\n' ' ')
  set -- $heights
  if [ $# -ne 5 ] || [ "$1" = "$2" ] || [ "$1" != "$3" ] || [ "$2" != "$4" ] || [ "$4" != "$5" ]; then
    echo "the heightmap hashes before, after the stroke, after undo and redo, after the short floor file: $heights"
    fail=1
  fi
  # At the stroke's centre the scene's vertex and a line traced onto the height field agree:
  # flat before, raised after the stroke and after redo, flat after undo; undo and redo each
  # reach the height field as one region update.
  grep '^height: ' "$dir/out3.txt" | awk '
    { vertex[NR] = $3; trace[NR] = $5; updates[NR] = $7; if ($3 != $5) bad = 1 }
    END { if (NR != 4 || bad || vertex[2] <= vertex[1] || vertex[3] != vertex[1] || vertex[4] != vertex[2] ||
              updates[2] <= updates[1] || updates[3] != updates[2] + 1 || updates[4] != updates[3] + 1) exit 1 }' ||
    { echo "the terrain at the stroke's centre (vertex, trace, height field updates):"; grep '^height: ' "$dir/out3.txt"; fail=1; }
  # Inside the mask, then beside it, before and after the stroke across both.
  set -- $(grep '^hash heightmap: .* samples 20$' "$dir/out3.txt" | cut -d' ' -f3)
  if [ $# -ne 4 ] || [ "$1" != "$3" ] || [ "$2" = "$4" ]; then
    echo "the samples inside and beside the exclude mask before and after a stroke: $*"
    fail=1
  fi
fi
if [ "$window" != "--window" ]; then
  run part4.txt out4.txt
  code=$?
  if [ $code -ne 0 ]; then echo "the map-object modes part ended with $code"; cat "$dir/out4.txt"; exit 1; fi
fi
if [ "$window" != "--window" ]; then
  run part6.txt out6.txt
  code=$?
  if [ $code -ne 0 ]; then echo "the placed-objects part ended with $code"; cat "$dir/out6.txt"; exit 1; fi
  hashes=$(grep '^hash map: ' "$dir/out6.txt" | cut -d' ' -f3 | uniq | wc -l)
  [ "$hashes" -eq 1 ] || { echo "a cancelled properties dialog changed the world"; grep '^hash map' "$dir/out6.txt"; fail=1; }
fi
if [ "$window" != "--window" ]; then
  run part7.txt out7.txt
  code=$?
  if [ $code -ne 0 ]; then echo "the decal part ended with $code"; cat "$dir/out7.txt"; exit 1; fi
fi
run part5.txt out5.txt
code=$?
if [ $code -ne 0 ]; then echo "the street part ended with $code"; cat "$dir/out5.txt"; exit 1; fi
if [ "$window" = "--window" ]; then
  [ -f "$dir/street.png" ] || { echo "no street screenshot"; fail=1; }
  check out5.txt "screenshot: street.png"
fi
if [ "$window" = "--window" ]; then
  # The bridge's smut patch shown by Preview, and the crate's geoms with the new one.
  settings "<var name='z4_devmode' value='1'/>"
  run part9.txt out9.txt
  code=$?
  settings
  if [ $code -ne 0 ]; then echo "the part editors part ended with $code"; cat "$dir/out9.txt"; exit 1; fi
  for shot in smut geoms; do
    [ -f "$dir/$shot.png" ] || { echo "no $shot screenshot"; fail=1; }
    check out9.txt "screenshot: $shot.png"
  done
  run part19.txt out19.txt
  code=$?
  if [ $code -ne 0 ]; then echo "the hill part ended with $code"; cat "$dir/out19.txt"; exit 1; fi
  for shot in hill overview; do
    [ -f "$dir/$shot.png" ] || { echo "no $shot screenshot"; fail=1; }
    check out19.txt "screenshot: $shot.png"
  done
  grep '^height: ' "$dir/out19.txt" | awk '{ if (!($3 > 100 && $3 == $5)) exit 1 }' ||
    { echo "no hill at the strokes' crossing:"; grep '^height: ' "$dir/out19.txt"; fail=1; }
fi
if [ "$window" != "--window" ]; then
  run part8a.txt out8a.txt
  code=$?
  if [ $code -ne 0 ]; then echo "the refused prototype part ended with $code"; cat "$dir/out8a.txt"; exit 1; fi
  hashes=$(grep '^hash file mod:Prototypes/Objects/Misc/box.z4p: ' "$dir/out8a.txt" | cut -d' ' -f4 | uniq | wc -l)
  [ "$hashes" -eq 1 ] || { echo "a refused prototype edit changed the file"; fail=1; }
  # Five more cells a frame while the window is up, none left when it ends.
  grep '^gallery: ' "$dir/out8a.txt" | awk '
    { cells = $4; loaded[NR] = $6; loading[NR] = $8 }
    END { if (NR != 4 || cells < 11 || loaded[1] != 5 || loaded[NR] != cells) exit 1
          for (i = 1; i <= NR; ++i) {
            if (i > 1 && loaded[i] != (loaded[i - 1] + 5 < cells ? loaded[i - 1] + 5 : cells)) exit 1
            if ((loaded[i] == cells) != (loading[i] == 0)) exit 1
          } }' ||
    { echo "the gallery did not load five cells a frame:"; grep '^gallery: ' "$dir/out8a.txt"; fail=1; }
  settings "<var name='z4_devmode' value='1'/>"
  run part8.txt out8.txt
  code=$?
  settings
  if [ $code -ne 0 ]; then echo "the prototype part ended with $code"; cat "$dir/out8.txt"; exit 1; fi
  # Before and after the cancelled light, after Ok and after the file was read and saved again.
  set -- $(grep '^hash file mod:Prototypes/Objects/Misc/box.z4p: ' "$dir/out8.txt" | cut -d' ' -f4)
  if [ $# -ne 4 ] || [ "$1" != "$2" ] || [ "$3" != "$4" ] || [ "$2" = "$3" ]; then
    echo "the box's file before and after the lights, after Ok and saved again: $*"
    fail=1
  fi
  # The drag took the corner under the press (the fourth) along the ground; the others stayed.
  grep '^state light: corners ' "$dir/out8.txt" | sed -n 2p | awk '{ if (!($4 == -40 && $5 == -40 && $6 == 0 && $7 == 40 &&
      $8 == -40 && $9 == 0 && $10 == 40 && $11 == 40 && $12 == 0 && ($13 != -40 || $14 != 40) && $15 == 0)) exit 1 }' ||
    { echo "the light's corner drag:"; grep '^state light: ' "$dir/out8.txt"; fail=1; }
  x=$(grep '^reread: placement 1 ' "$dir/out8.txt" | sed 's/.* children lid \([^ ]*\) .*/\1/')
  if [ -z "$x" ] || [ "$x" = "0.0" ] || [ "$x" = "-0.0" ]; then echo "the child lid was not dragged: $x"; fail=1; fi
  [ -f "$dir/base/Prototypes/Objects/Test/made.z4p" ] || { echo "no new prototype in the group Test"; fail=1; }
  cp "$(dirname "$0")/../editor/data/maps/gone.z4m" "$maps/gone.z4m"
  run part10.txt out10.txt
  code=$?
  if [ $code -ne 0 ]; then echo "the missing-prototype part ended with $code"; cat "$dir/out10.txt"; exit 1; fi
  settings "<var name='z4_devmode' value='1'/>"
  run part9.txt out9.txt
  code=$?
  settings
  if [ $code -ne 0 ]; then echo "the part editors part ended with $code"; cat "$dir/out9.txt"; exit 1; fi
  # The centre above where it started, the target below.
  grep '^state fire child: ' "$dir/out9.txt" | sed -n 2p | awk '{ if (!($7 > 0 && $11 < 0)) exit 1 }' ||
    { echo "the smut centre and target were not dragged:"; grep '^state fire child: ' "$dir/out9.txt"; fail=1; }
  hashes=$(grep '^hash file mod:Prototypes/Objects/Bridges/bridge01.z4p: ' "$dir/out9.txt" | cut -d' ' -f4 | uniq | wc -l)
  [ "$hashes" -eq 1 ] || { echo "the bridge with a new fire child saved again to other bytes"; fail=1; }
  # One patch of N x N cells, 3 <= N <= 5, 40 bytes a record, as the ".smu" file holds them.
  bridge=$(grep '^reread: ' "$dir/out9.txt" | head -1)
  patch=$(echo "$bridge" | grep -o 'fires [0-9]*x[0-9]* records [0-9]*' | tr 'x' ' ')
  smu=$(grep '^hash file mod:Prototypes/Objects/Bridges/bridge01.smu: ' "$dir/out9.txt" | awk '{ print $NF }')
  echo "$patch" | awk -v smu="$smu" '{ if (!($2 == $3 && $2 >= 3 && $2 <= 5 && $5 == $2 * $2 * 40 && $5 == smu)) exit 1 }' ||
    { echo "the smut patch is not 3 to 5 cells a side in the .smu file ($smu bytes): $bridge"; fail=1; }
  # The box 2 wider, its centre dragged off the middle, its height kept.
  echo "$bridge" | grep -q ' bridge centre [-0-9.]* [-0-9.]* 20.0 extents 201.0 100.0 20.0$' &&
    ! echo "$bridge" | grep -q ' bridge centre 0.0 0.0 ' ||
    { echo "the bridge box was not widened and dragged: $bridge"; fail=1; }
  grep '^reread geoms ' "$dir/out9.txt" > "$dir/geoms.txt"
  if [ "$(wc -l < "$dir/geoms.txt")" -ne 3 ] || [ "$(sed -n 1p "$dir/geoms.txt")" != "$(sed -n 2p "$dir/geoms.txt")" ]; then
    echo "an Ok with nothing edited changed the geoms:"; cat "$dir/geoms.txt"; fail=1
  fi
  before=$(sed -n 2p "$dir/geoms.txt" | sed 's/^reread geoms \([0-9]*\):.*/\1/')
  after=$(sed -n 3p "$dir/geoms.txt" | sed 's/^reread geoms \([0-9]*\):.*/\1/')
  [ "$after" -eq $((before + 1)) ] && sed -n 3p "$dir/geoms.txt" | grep -q "|box 58.00 50.00 50.00 " ||
    { echo "the added geom: $before then $after geoms"; cat "$dir/geoms.txt"; fail=1; }
  hashes=$(grep '^hash file mod:Prototypes/Objects/Misc/crate.z4p: ' "$dir/out9.txt" | cut -d' ' -f4 | uniq | wc -l)
  [ "$hashes" -eq 1 ] || { echo "the crate saved again to other bytes"; fail=1; }
  run part13.txt out13.txt
  code=$?
  if [ $code -ne 0 ]; then echo "the every-kind map part ended with $code"; cat "$dir/out13.txt"; exit 1; fi
  cmp -s "$maps/editorall.z4m" "$maps/all1.z4m" && cmp -s "$maps/all1.z4m" "$maps/all2.z4m" ||
    { echo "the every-kind map did not save back to its bytes"; fail=1; }
  run part17.txt out17.txt
  code=$?
  if [ $code -ne 0 ]; then echo "the map properties part ended with $code"; cat "$dir/out17.txt"; exit 1; fi
  cmp -s "$maps/weather1.z4m" "$maps/weather2.z4m" || { echo "the map with its weather and time saved again to other bytes"; fail=1; }
  run part16.txt out16.txt
  code=$?
  if [ $code -ne 0 ]; then echo "the new modification part ended with $code"; cat "$dir/out16.txt"; exit 1; fi
  made=$(cd "$dir/mods" && find . -mindepth 1 ! -name .keep | sort | tr '\n' ' ')
  [ "$made" = "./Test Mod ./Test Mod/Audio ./Test Mod/Maps ./Test Mod/Save ./Test Mod/z4mod.info " ] ||
    { echo "the modifications folder holds: $made"; fail=1; }
  iconv -f UTF-16 -t UTF-8 "$dir/mods/Test Mod/z4mod.info" 2>/dev/null |
    grep -q '<mod name="Test Mod" author="Unknown" major="[0-9]*" minor="[0-9]*" */>' ||
    { echo "the new modification's description:"; cat "$dir/mods/Test Mod/z4mod.info"; fail=1; }
  run part15.txt out15.txt
  code=$?
  if [ $code -ne 0 ]; then echo "the tool lists part ended with $code"; cat "$dir/out15.txt"; exit 1; fi
  # Each window's items after its "controls" line, up to the next key.
  for entry in "Triggers:north gate|south gate" "Waiting Points:corner|onlookers" "Liquids:lake|brook" \
      "DetailPolygons:gravel field|gravel path" "Virtual objects:fence|yard" "AmbientPolygons:ambient|ambient" \
      "Fire-Objects:shed fire|barn fire" "Bridge Install Points:bridge|bridge" "Paths:Patrol|patrol2" \
      "Street editor:high street|back lane" "Decals:arrow_left|oil" "Stopping Points:bus stop|taxi stand" \
      "Spawns:cars|walkers"; do
    window=${entry%%:*}
    items=$(awk -v w="controls \"$window\"" '$0 == w { on = 1; next } /^(key|quit)/ { on = 0 } on && /^  item / { print }' \
      "$dir/out15.txt" | tail -2 | sed 's/^  item "\(.*\)"$/\1/' | tr '\n' '|' | sed 's/|$//')
    [ "$items" = "${entry#*:}" ] || { echo "the $window list holds $items, not ${entry#*:}"; fail=1; }
  done
  run part12.txt out12.txt
  code=$?
  if [ $code -ne 0 ]; then echo "the placed objects' dialogs part ended with $code"; cat "$dir/out12.txt"; exit 1; fi
  cmp -s "$maps/props1.z4m" "$maps/props2.z4m" || { echo "cancelled dialogs changed the saved map"; fail=1; }
  cp "$(dirname "$0")/../editor/data/maps/objects.z4m" "$maps/objects.z4m"
  run part14.txt out14.txt
  code=$?
  if [ $code -ne 0 ]; then echo "the fixture map's dialogs part ended with $code"; cat "$dir/out14.txt"; exit 1; fi
  cmp -s "$maps/objects1.z4m" "$maps/objects2.z4m" || { echo "cancelled dialogs changed the saved fixture map"; fail=1; }
  hashes=$(grep '^hash map: ' "$dir/out14.txt" | cut -d' ' -f3 | uniq | wc -l)
  [ "$hashes" -eq 1 ] || { echo "a cancelled dialog changed the fixture map's objects"; grep '^hash map' "$dir/out14.txt"; fail=1; }
  # The person's name and the car's enclosed person.
  /usr/bin/python3 -c "import sys; sys.exit(open(sys.argv[1], 'rb').read().count('Anna'.encode('utf-16-le')) != 2)" \
    "$maps/objects2.z4m" || { echo "the saved fixture map lost the person enclosed in the car"; fail=1; }
  settings "<var name='z4_devmode' value='1'/>"
  run part11.txt out11.txt
  code=$?
  settings
  if [ $code -ne 0 ]; then echo "the vehicle and house part ended with $code"; cat "$dir/out11.txt"; exit 1; fi
  # The jump pad dragged sideways from above the floor's middle, at its height.
  pad=$(grep '^reread: doors ' "$dir/out11.txt" | tail -1 | sed 's/.* jumppad \([-0-9]*\) \([-0-9]*\) \([-0-9]*\) \([-0-9]*\) .*/\1 \2 \3 \4/')
  echo "$pad" | awk '{ if (!($1 == 1 && ($2 != 0 || $3 != 0) && $4 == 420)) exit 1 }' ||
    { echo "the jump pad was not dragged: $pad"; fail=1; }
  # After Ok and after the file was read and saved again.
  for file in Vehicles/Civil/car OpenHouses/Shop/shop_floor; do
    hashes=$(grep "^hash file mod:Prototypes/$file.z4p: " "$dir/out11.txt" | cut -d' ' -f4 | tail -2 | uniq | wc -l)
    [ "$hashes" -eq 1 ] || { echo "$file.z4p saved again to other bytes"; fail=1; }
  done
  run part20.txt out20.txt
  code=$?
  if [ $code -ne 0 ]; then echo "the camera part ended with $code"; cat "$dir/out20.txt"; exit 1; fi
  # Each key's step against the one before: 40 forward, 40 left, 40 up, 2 degrees turned.
  grep '^state camera: ' "$dir/out20.txt" | awk '
    { x[NR] = $4; y[NR] = $5; z[NR] = $6; yaw[NR] = $8 }
    END { if (NR != 5 || x[2] != x[1] + 40 || y[2] != y[1] || y[3] != y[2] + 40 || x[3] != x[2] || z[4] != z[3] + 40 ||
              yaw[4] != yaw[1] || yaw[5] != yaw[4] + 2 || x[5] != x[4] || z[5] != z[4]) exit 1 }' ||
    { echo "the camera keys:"; grep '^state camera: ' "$dir/out20.txt"; fail=1; }
  run part18.txt out18.txt
  code=$?
  if [ $code -ne 0 ]; then echo "the map-wide tables part ended with $code"; cat "$dir/out18.txt"; exit 1; fi
  # The materials as renamed and saved, then as read back from the file; the file saved twice.
  lines=$(grep '^state materials: ' "$dir/out18.txt" | sed -n '4p;5p' | uniq | wc -l)
  [ "$lines" -eq 1 ] && grep '^state materials: ' "$dir/out18.txt" | sed -n 5p | grep -q '|Woods 1000.0 ' ||
    { echo "the materials read back from their file differ:"; grep '^state materials: ' "$dir/out18.txt"; fail=1; }
  hashes=$(grep '^hash file mod:Specs/materials.xml: ' "$dir/out18.txt" | cut -d' ' -f4 | uniq | wc -l)
  [ "$hashes" -eq 1 ] || { echo "the materials file saved again to other bytes"; fail=1; }
  cmp -s "$maps/tables1.z4m" "$maps/tables2.z4m" || { echo "the map with its conditions and pools saved again to other bytes"; fail=1; }
fi
if [ $fail -ne 0 ]; then
  cat "$dir/out1.txt" "$dir/out2.txt" "$dir/out3.txt" "$dir/out4.txt" "$dir/out5.txt" "$dir/out6.txt" "$dir/out7.txt" "$dir/out8a.txt" "$dir/out8.txt" "$dir/out9.txt" "$dir/out10.txt" "$dir/out11.txt" "$dir/out12.txt" "$dir/out13.txt" "$dir/out14.txt" "$dir/out15.txt" "$dir/out16.txt" "$dir/out17.txt" "$dir/out18.txt" "$dir/out19.txt" "$dir/out20.txt" 2>/dev/null
  exit 1
fi
grep -h "^screenshot: mean difference" "$dir/out2.txt"
echo "eddriver: both parts ran; maps byte-equal, refusals kept the world, layout written"
