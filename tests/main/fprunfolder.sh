# Sourced by the replay driver's scripts. fp_run_folder GAME DRIVER RUN makes the folder RUN a run
# folder of the driver: the game folder GAME as links, a save folder and configuration of its own,
# and the driver DRIVER copied in.
fp_run_folder() {
  for entry in "$1"/*; do
    name=$(basename "$entry")
    case $name in kv4|kv4.cfg|logfile.txt|save) ;; *) ln -s "$entry" "$3/$name" ;; esac
  done
  mkdir -p "$3/save"
  cp "$2" "$3/fpdriver"
  printf "<config><var name='s_startupconsole' value='1'/><var name='z4_firststart' value='0'/><var name='s_language' value='de'/></config>\n" \
    > "$3/fpdriver.cfg"
}
