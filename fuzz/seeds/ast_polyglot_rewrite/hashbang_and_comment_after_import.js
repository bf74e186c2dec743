\
S\
./s\
js\
#!/usr/bin/env node
import a from 'a'; /* note
  more */ /* and
 */
const d = await r.json();
