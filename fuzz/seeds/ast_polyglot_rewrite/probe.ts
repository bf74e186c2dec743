\
S\
\
\
import a


  
.then ( ( r ) => r.json() ) import {S}
